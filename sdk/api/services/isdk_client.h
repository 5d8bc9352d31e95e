/*
 * Joins the service interfaces into one abstract type, so a platform client implements a single
 * class and callers can still hold just the service they need. It adds no operations of its own.
 * Converting a client pointer to one of its services may change the address, so such conversions
 * must go through the type system, not through void pointers.
 */
#pragma once

#include "sdk/api/services/ianti_addiction_service.h"
#include "sdk/api/services/iapp_service.h"
#include "sdk/api/services/idc_service.h"
#include "sdk/api/services/idevice_service.h"
#include "sdk/api/services/idownload_service.h"
#include "sdk/api/services/igame_service.h"
#include "sdk/api/services/iidentify_service.h"
#include "sdk/api/services/ilog_service.h"
#include "sdk/api/services/ilogin_service.h"
#include "sdk/api/services/inotification_service.h"
#include "sdk/api/services/ipermission_service.h"
#include "sdk/api/services/ipush_service.h"
#include "sdk/api/services/isdk_service.h"
#include "sdk/api/services/ishare_service.h"
#include "sdk/api/services/iun_bind_service.h"
#include "sdk/api/services/iweb_service.h"

namespace WySdk::Api {

// The contract of a platform client: the sixteen services, in this order. Each service declares its
// result events from the event table (sdk/api/events/result_event_table.h), then its operations.
class ISdkClient : public ISdkService,
                   public ILoginService,
                   public IIdentifyService,
                   public IAppService,
                   public IDcService,
                   public IDeviceService,
                   public IDownloadService,
                   public IGameService,
                   public ILogService,
                   public INotificationService,
                   public IPermissionService,
                   public IPushService,
                   public IShareService,
                   public IWebService,
                   public IUnBindService,
                   public IAntiAddictionService {
public:
    // A member name declared in two services becomes ambiguous when called through this class,
    // even if the parameters differ, because C++ does not overload across base classes.
    ~ISdkClient() override = default;
};

} // namespace WySdk::Api
