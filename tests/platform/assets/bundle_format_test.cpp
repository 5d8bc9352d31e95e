/*
 * Checks the two formats that content is shipped in: the binary bundle archive and the text
 * manifest describing a package. Both are written and read back, and then damaged in one respect
 * at a time to see the reader raise a FormatError. The bundle reader takes the archive without its
 * file header, so the tests cut off kBundleHeaderSize bytes first. The token check is tested
 * separately, and the manifest tests show its effect on versions and file names.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets/bundle_format.h"
#include "platform/assets/package_manifest.h"
#include "platform/engine/errors.h"

namespace {

using assets::BundleEntry;

TEST(BundleFormat, WritesThirteenHeaderBytesAndReadsTheArchiveBack) {
    // The length is given because a plain "\0b" would end at the zero byte. It shows that entries
    // are stored by length and not as C strings.
    const std::vector<BundleEntry> entries = {{"Assets/a.txt", "alpha"},
                                              {"Assets/a.txt#s", std::string("\0b", 2)}};
    const std::string file = assets::WriteBundle(entries);
    // Fatal on purpose: cutting the header off a shorter string would throw.
    ASSERT_GT(file.size(), assets::kBundleHeaderSize);
    EXPECT_EQ(file.substr(0, 4), "NIBB");
    const auto read = assets::ReadBundleArchive(std::string_view(file).substr(assets::kBundleHeaderSize));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].name, "Assets/a.txt#s");
    EXPECT_EQ(read[1].bytes, std::string("\0b", 2));
}

TEST(BundleFormat, DamagedArchivesAreFormatErrors) {
    const std::string good = assets::WriteBundle({{"a", "x"}}).substr(assets::kBundleHeaderSize);
    std::string badMagic = good;
    badMagic[0] = 'X';
    std::string hugeCount = good;
    // Read as a four-byte number in either byte order, these bytes make more than two billion,
    // while the archive has one entry. Any exception other than FormatError, such as a failed
    // allocation, would fail the test.
    hugeCount[4] = '\xff';
    hugeCount[7] = '\x7f';
    // The writer accepts a repeated name; it is the reader that refuses it.
    const std::string duplicate =
        assets::WriteBundle({{"a", "x"}, {"a", "y"}}).substr(assets::kBundleHeaderSize);
    // One byte short, one byte too many, wrong first byte, impossible count, repeated name, empty,
    // and too short for even the first four bytes.
    for (const std::string& damaged : {good.substr(0, good.size() - 1), good + "z", badMagic, hugeCount,
                                       duplicate, std::string(), good.substr(0, 3)}) {
        EXPECT_THROW(assets::ReadBundleArchive(damaged), engine::FormatError) << damaged.size();
    }
}

TEST(BundleFormat, Sha256IsLowercaseHex) {
    EXPECT_EQ(assets::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(PackageManifest, VersionTokensAreCheckedBeforeUse) {
    struct Case {
        std::string token;
        bool safe;
    };
    // The length limit is inclusive: 64 characters pass, 65 do not. Single dots are allowed but
    // two in a row are not, even without a slash, and a percent sign is refused, so an encoded
    // "..", too, gets no further.
    const Case cases[] = {{"1.0.3", true},
                          {"v2_patch-7", true},
                          {std::string(64, 'a'), true},
                          {"", false},
                          {std::string(65, 'a'), false},
                          {"1..2", false},
                          {"../etc", false},
                          {"a/b", false},
                          {"a b", false},
                          {"1.0\n", false},
                          {"%2e%2e", false},
                          {"a\\b", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(assets::IsSafeToken(c.token), c.safe) << c.token;
    }
}

TEST(PackageManifest, RoundTripsThroughItsText) {
    assets::PackageManifest manifest;
    manifest.packageName = "DefaultPackage";
    manifest.version = "2.0";
    manifest.packTime = 77;
    // The hash needs its 64 characters, and the asset below has to name a listed bundle, or Parse
    // would refuse the text.
    manifest.bundles.push_back({"b_0.bundle", 10, std::string(64, 'a'), false, {"base"}});
    manifest.assets.push_back({"Assets/x.prefab",
                               "b_0.bundle",
                               assets::AssetKind::Template,
                               {"base"},
                               {{"s", assets::AssetKind::Text}}});
    const auto read = assets::PackageManifest::Parse(manifest.ToText());
    EXPECT_EQ(read.version, "2.0");
    EXPECT_EQ(read.packTime, 77);
    ASSERT_NE(read.FindAsset("Assets/x.prefab"), nullptr);
    EXPECT_EQ(read.FindAsset("Assets/x.prefab")->kind, assets::AssetKind::Template);
    EXPECT_EQ(read.FindAsset("Assets/x.prefab")->subAssets.at(0).name, "s");
    EXPECT_EQ(read.FindBundle("b_0.bundle")->size, 10u);
}

TEST(PackageManifest, UnsafeOrInconsistentManifestsAreRefused) {
    const std::string sha(64, 'a');
    // Builds a manifest with one bundle and one asset. The values go into the JSON unescaped, so
    // they must not contain quotes or backslashes.
    auto manifest = [&](const std::string& version, const std::string& file, const std::string& assetBundle,
                        const std::string& hash) {
        return R"({"format":1,"package":"DefaultPackage","version":")" + version + R"(","packTime":1,)" +
               R"("bundles":[{"file":")" + file + R"(","size":1,"sha256":")" + hash + R"("}],)" +
               R"("assets":[{"path":"Assets/a","bundle":")" + assetBundle + R"(","type":"text"}]})";
    };
    // The unspoilt text is accepted first, so the refusals below come from the changed value and
    // not from the template.
    EXPECT_NO_THROW(assets::PackageManifest::Parse(manifest("1", "b.bundle", "b.bundle", sha)));
    // The bad file name is also used for the asset's bundle, so that the reference still matches
    // and only the name is wrong. "other.bundle" is the opposite case, a plain name that no bundle
    // has. "[]" is valid JSON but not an object.
    for (const std::string& bad :
         {manifest("../1", "b.bundle", "b.bundle", sha), manifest("1", "../b.bundle", "../b.bundle", sha),
          manifest("1", "b.bundle", "other.bundle", sha), manifest("1", "b.bundle", "b.bundle", "abc"),
          std::string("[]"), std::string("{\"format\":2}"), std::string("not json")}) {
        EXPECT_THROW(assets::PackageManifest::Parse(bad), engine::FormatError) << bad;
    }
}

} // namespace
