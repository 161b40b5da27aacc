#pragma once
// Reads one game-table file (a JSON array of rows) into records with the fast reader. A missing or
// empty file gives an empty table; a text that is not a JSON array gives an empty table and an error;
// a row that does not read as the record is left out with an error naming the table, the row and the
// member, so that lookups answer for it as for a missing row.
#include "engine/core/FastJson.h"
#include "engine/core/Log.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TableReader {
public:
    /// The rows of `text`, the file of table `table` (named in messages); none-text = missing file.
    template<engine::Record T> static std::vector<T> Read(std::string_view table, const std::optional<std::string>& text)
    {
        std::vector<T> rows;
        if (!text || text->empty())
            return rows;
        engine::FastJsonDocument document;
        std::string error;
        if (!document.Parse(*text, &error)) {
            engine::Log::Error("TableReader::Read - {}: {}; the table is empty", table, error);
            return rows;
        }
        simdjson::dom::array array;
        if (document.Root().get_array().get(array) != simdjson::SUCCESS) {
            engine::Log::Error("TableReader::Read - {}: the file is not a JSON array of rows; the table is empty", table);
            return rows;
        }
        rows.reserve(array.size());
        size_t index = 0;
        for (engine::FastValue element : array) {
            engine::JsonReadContext ctx;
            T row {};
            engine::FastJsonCodec<T>::Read(element, row, ctx);
            if (ctx.Ok())
                rows.push_back(std::move(row));
            else
                engine::Log::Error("TableReader::Read - {}: row {}: {}; the row is left out", table, index, ctx.Summary());
            ++index;
        }
        return rows;
    }
};

}
