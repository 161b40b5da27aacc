/*
 * Keeps the checkers' findings in the order they were added and prints them as text, leaving out
 * an empty place or member together with its colon.
 */
#include "Problems.h"

namespace checker {

void Problems::Add(std::string file, std::string where, std::string member, std::string message)
{
    m_List.push_back({ std::move(file), std::move(where), std::move(member), std::move(message) });
}

void Problems::Print(std::FILE* out) const
{
    for (const Problem& p : m_List) {
        std::fprintf(out, "%s:", p.File.c_str());
        if (!p.Where.empty())
            std::fprintf(out, " %s:", p.Where.c_str());
        if (!p.Member.empty())
            std::fprintf(out, " %s:", p.Member.c_str());
        std::fprintf(out, " %s\n", p.Message.c_str());
    }
}

}
