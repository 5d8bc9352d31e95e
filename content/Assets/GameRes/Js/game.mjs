// The sample game entry: shows what the native side hands to the scripts and stays alive on the
// context's per-frame and life-cycle callbacks.

export function main(nib) {
    const loadingType = NibGame.HostMemCache.Get("loadingType");
    console.log(`[game] main(nib): host "${nib.Env.EnvName}", started by "${loadingType}"`);
    console.log(`[game] modules: ${[nib.Event, nib.TickMng, nib.Http, nib.Res, nib.JsEngine, nib.Perf]
        .map((m) => m.ModuleName).join(", ")}`);

    let frames = 0;
    let seconds = 0;
    nib.RegisterJsLifeCycleUpdate((dt) => {
        frames += 1;
        seconds += dt;
    });
    nib.RegisterJsLifeCycleEvent((e) => {
        console.log(`[game] life cycle ${e.Type} after ${frames} frames (${seconds.toFixed(2)} s)`);
    });

    // A heartbeat on a ticker of the tick module.
    const ticker = nib.TickMng.Create();
    let sinceBeat = 0;
    let beats = 0;
    ticker.Bind((dt) => {
        sinceBeat += dt;
        if (sinceBeat >= 1) {
            sinceBeat -= 1;
            beats += 1;
            console.log(`[game] heartbeat ${beats}: ${frames} frames so far`);
        }
    });

    // One request to the game host: the answer (or the reason there is none) arrives in a later frame.
    const request = nib.Http.Create("http://127.0.0.1:8020/ping", MirelFramework.MirelHttpMethod.GET);
    request.Timeout = 2;
    request.onResp = (resp) => {
        const outcome = resp.IsHttpSuccess ? "ok" : `failed (${resp.errorMsg ?? "no answer"})`;
        console.log(`[game] ping answered ${resp.responseCode}: ${outcome}`);
    };
    request.Send();

    return { name: "sample", frames: () => frames };
}
