// Cloud-save records unpack within the game server's 16 MiB and no further:
// a small payload that would inflate past it is refused, never held.
#include <gtest/gtest.h>

#include "data/ItemsDBModel.h"
#include "data/RowJson.h"
#include "data/ZipDataToolbox.h"
#include "engine/Packing.h"

using namespace quorvel::data;

namespace {

TEST(CloudPayloadLimit, RecordsThatUnpackPastTheServersLimitAreRefused) {
    using engine::packing::Base64Encode;
    using engine::packing::ZlibCompress;
    EXPECT_EQ(ZipDataToolbox::kCloudPayloadLimit, size_t{16} << 20);
    // JSON whitespace then a record: valid all the way, and one byte over the limit.
    const std::string record = R"({"id":601,"numb":40})";
    const std::string bomb = Base64Encode(ZlibCompress(std::string((16u << 20) + 1 - record.size(), ' ') + record, 1));
    ASSERT_LT(bomb.size(), 128u << 10);
    EXPECT_THROW(ZipDataToolbox::LoadZipJsonData<ItemsDBModel>(bomb), engine::PackingError);
    EXPECT_FALSE(ZipDataToolbox::LoadZipJsonData("ItemsDBModel", bomb).has_value());
    std::vector<ItemsDBModel> list;
    ZipDataToolbox::LoadZipJsonData(list, bomb);
    EXPECT_TRUE(list.empty());

    // A record of an ordinary size loads.
    const std::string fits = Base64Encode(ZlibCompress(std::string(4096, ' ') + record));
    const auto row = ZipDataToolbox::LoadZipJsonData<ItemsDBModel>(fits);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->numb, 40);
}

}  // namespace
