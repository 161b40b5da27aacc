#include "story_engine/VNStoryData.h"

namespace engine {

using game::VNCharacterData;
using game::VNCharacterList;
using game::VNIllustData;
using game::VNIllustList;

// Null stands for "not given" in both lists: tools that write every member write null for none.

Json JsonCodec<VNIllustList>::Write(const VNIllustList& list)
{
    return JsonCodec<std::vector<VNIllustData>>::Write(list);
}

void JsonCodec<VNIllustList>::Read(const Json& j, VNIllustList& list, JsonReadContext& ctx)
{
    list.clear();
    if (j.is_array())
        JsonCodec<std::vector<VNIllustData>>::Read(j, list, ctx);
    else if (!j.is_null())
        JsonCodec<VNIllustData>::Read(j, list.emplace_back(), ctx);
}

void FastJsonCodec<VNIllustList>::Read(FastValue v, VNIllustList& list, JsonReadContext& ctx)
{
    list.clear();
    if (v.is_array())
        FastJsonCodec<std::vector<VNIllustData>>::Read(v, list, ctx);
    else if (!v.is_null())
        FastJsonCodec<VNIllustData>::Read(v, list.emplace_back(), ctx);
}

Json JsonCodec<VNCharacterList>::Write(const VNCharacterList& list)
{
    return list.empty() ? Json(nullptr) : JsonCodec<VNCharacterData>::Write(list.front());
}

void JsonCodec<VNCharacterList>::Read(const Json& j, VNCharacterList& list, JsonReadContext& ctx)
{
    list.clear();
    if (j.is_array())
        ctx.Fail("expected one object (a step shows at most one character), not an array");
    else if (!j.is_null())
        JsonCodec<VNCharacterData>::Read(j, list.emplace_back(), ctx);
}

void FastJsonCodec<VNCharacterList>::Read(FastValue v, VNCharacterList& list, JsonReadContext& ctx)
{
    list.clear();
    if (v.is_array())
        ctx.Fail("expected one object (a step shows at most one character), not an array");
    else if (!v.is_null())
        FastJsonCodec<VNCharacterData>::Read(v, list.emplace_back(), ctx);
}

}
