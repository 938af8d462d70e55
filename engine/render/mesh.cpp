/*
 * Reads and writes meshes as line-based text, and checks and measures them in memory. Mesh::load
 * passes a file's text to Mesh::parse, where a Parser takes it line by line: header, vertex count,
 * vertices, then sub-meshes with their triangles. The first mistake throws a ContentError with its
 * place, so no half-read mesh gets out. to_text writes the same layout back, and save puts that in
 * a file.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/asset_file.h"
#include "engine/scene/content_error.h"

namespace eng {

namespace {

// The parser and to_text share these two constants, so what is written carries the header the
// reader demands.
constexpr std::string_view kMagic = "minigolf-mesh";
constexpr int kMeshVersion = 1;

// Splits a line into whitespace-separated words, dropping a '#' comment.
std::vector<std::string_view> words_of(std::string_view line) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    // The words are views into the line, not copies, so the text must outlive them.
    std::vector<std::string_view> out;
    size_t i = 0;
    // A carriage return counts as space, so files with Windows line ends read the same.
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole word must be used up: "12x" fails, and so does "-1" for an unsigned type.
template <class T>
bool number(std::string_view word, T& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

class Parser {
public:
    // Counts a last line that lacks its newline: "a\nb" and "a\nb\n" both have two. The source is
    // held by reference and must outlive the parser.
    Parser(std::string_view text, const std::string& source)
        : text_(text),
          source_(source),
          total_lines_(size_t(std::count(text.begin(), text.end(), '\n')) +
                       (text.empty() || text.back() == '\n' ? 0 : 1)) {}

    Mesh run() {
        Mesh mesh;
        auto header = next();
        if (header.empty() || header[0] != kMagic)
            fail("not a mesh file (the first line must be 'minigolf-mesh 1')");
        int version = 0;
        if (header.size() != 2 || !number(header[1], version))
            fail("expected 'minigolf-mesh <version>'");
        if (version != kMeshVersion)
            fail("mesh format version " + std::to_string(version) + " is not supported (expected " +
                 std::to_string(kMeshVersion) + ")");

        auto count_line = next();
        size_t vertices = 0;
        if (count_line.size() != 2 || count_line[0] != "vertices" ||
            !number(count_line[1], vertices))
            fail("expected 'vertices <count>'");
        // Every vertex takes a line of its own: a count beyond the lines left is a damaged
        // header, which the loop below reports, and reserving for it could ask for more memory
        // than there is.
        const size_t expected = std::min(vertices, lines_left());
        mesh.positions.reserve(expected);
        mesh.normals.reserve(expected);
        mesh.uvs.reserve(expected);
        for (size_t i = 0; i < vertices; ++i) {
            auto w = next();
            // next() skips blank lines, so no words can only mean the end of the text.
            if (w.empty())
                fail("the file ends after " + std::to_string(i) + " of " +
                     std::to_string(vertices) + " vertices");
            if (w[0] != "v") fail("expected a vertex line 'v px py pz nx ny nz u v'");
            if (w.size() != 9)
                fail("a vertex needs 8 numbers, found " + std::to_string(w.size() - 1));
            float f[8];
            // from_chars also accepts "inf" and "nan", hence the separate test for finite values.
            for (int k = 0; k < 8; ++k)
                if (!number(w[k + 1], f[k]) || !std::isfinite(f[k]))
                    fail("'" + std::string(w[k + 1]) + "' is not a finite number");
            mesh.positions.push_back({f[0], f[1], f[2]});
            Vec3 n{f[3], f[4], f[5]};
            // So short a normal has no usable direction. Others are scaled to unit length: 0 2 0
            // becomes 0 1 0.
            if (n.length() < 1e-5f) fail("vertex " + std::to_string(i) + " has a zero normal");
            mesh.normals.push_back(n.normalized());
            mesh.uvs.push_back({f[6], f[7]});
        }

        // After the counted vertices only sub-meshes may follow, so one "v" line too many is
        // reported here.
        for (auto w = next(); !w.empty(); w = next()) {
            size_t triangles = 0;
            if (w[0] != "submesh" || w.size() != 2 || !number(w[1], triangles))
                fail("expected 'submesh <triangle count>'");
            // Each run starts where the index list ends so far: sub-meshes of 2 and 1 triangles
            // become {0, 6} and {6, 3}.
            SubMesh sub{static_cast<uint32_t>(mesh.indices.size()),
                        static_cast<uint32_t>(triangles * 3)};
            for (size_t t = 0; t < triangles; ++t) {
                auto tw = next();
                if (tw.empty())
                    fail("the file ends after " + std::to_string(t) + " of " +
                         std::to_string(triangles) + " triangles of sub-mesh " +
                         std::to_string(mesh.submeshes.size()));
                if (tw[0] != "t" || tw.size() != 4) fail("expected a triangle line 't a b c'");
                for (int k = 1; k <= 3; ++k) {
                    uint32_t index = 0;
                    if (!number(tw[k], index))
                        fail("'" + std::string(tw[k]) + "' is not a vertex index");
                    // Indices count from 0, so 3 vertices allow 0 to 2.
                    if (index >= vertices)
                        fail("vertex index " + std::to_string(index) + " is out of range (" +
                             std::to_string(vertices) + " vertices)");
                    mesh.indices.push_back(index);
                }
            }
            mesh.submeshes.push_back(sub);
        }
        if (mesh.submeshes.empty()) fail("the mesh has no sub-mesh");
        // The text holds no bounds, so they are worked out from the positions read.
        mesh.recalculate_bounds();
        return mesh;
    }

private:
    // Lines not read yet (blank ones included): the most vertices or triangles that can follow.
    size_t lines_left() const { return total_lines_ - size_t(line_); }

    // The words of the next line that holds any, or none at the end of the text.
    std::vector<std::string_view> next() {
        while (pos_ < text_.size()) {
            size_t end = text_.find('\n', pos_);
            if (end == std::string_view::npos) end = text_.size();
            std::string_view line = text_.substr(pos_, end - pos_);
            // May land one past the end of the text after a last line without newline, which the
            // loop's test allows for.
            pos_ = end + 1;
            ++line_;
            auto w = words_of(line);
            if (!w.empty()) return w;
        }
        // Makes fail() leave out the line number, as the trouble is then a line that is not there.
        at_end_ = true;
        return {};
    }
    [[noreturn]] void fail(const std::string& what) {
        throw ContentError(source_ + (at_end_ ? "" : ":" + std::to_string(line_)) + ": " + what);
    }

    std::string_view text_;
    const std::string& source_;
    size_t total_lines_;
    size_t pos_ = 0;
    int line_ = 0;
    bool at_end_ = false;
};

// to_chars without a precision gives the shortest text that reads back as the same float, so
// saving and loading keeps values exact.
void append_float(std::string& out, float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, ec == std::errc() ? end : buf);
}

}  // namespace

void Mesh::recalculate_bounds() {
    if (positions.empty()) {
        bounds_min_ = bounds_max_ = Vec3::zero();
        return;
    }
    // Starts from a real vertex, not zero: x values 2 and 5 give 2 to 5, without the origin being
    // drawn in.
    bounds_min_ = bounds_max_ = positions.front();
    for (const Vec3& p : positions) {
        bounds_min_ = {std::min(bounds_min_.x, p.x), std::min(bounds_min_.y, p.y),
                       std::min(bounds_min_.z, p.z)};
        bounds_max_ = {std::max(bounds_max_.x, p.x), std::max(bounds_max_.y, p.y),
                       std::max(bounds_max_.z, p.z)};
    }
}

// Returns the first problem found, or an empty string when the arrays agree.
std::string Mesh::validate() const {
    if (normals.size() != positions.size() || uvs.size() != positions.size())
        return "positions, normals and UVs differ in length";
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= positions.size())
            return "index " + std::to_string(i) + " names vertex " + std::to_string(indices[i]) +
                   " of " + std::to_string(positions.size());
    for (size_t s = 0; s < submeshes.size(); ++s) {
        const SubMesh& sub = submeshes[s];
        // The sum is made in size_t because 32 bits could wrap: 4294967295 + 3 would come out as 2
        // and pass.
        if (sub.index_count % 3 != 0 ||
            static_cast<size_t>(sub.first_index) + sub.index_count > indices.size())
            return "sub-mesh " + std::to_string(s) +
                   " is not a run of whole triangles of the index list";
    }
    return "";
}

Mesh Mesh::parse(std::string_view text, const std::string& source) {
    return Parser(text, source).run();
}

Mesh Mesh::load(const std::filesystem::path& file) {
    std::string text, why;
    if (read_asset_file(file, text, why) != AssetRead::Done)
        throw ContentError(file.string() + ": cannot be read (" + why + ")");
    return parse(text, file.string());
}

// Expects a mesh that validate() accepts, as it indexes the arrays without checking. Indices
// outside every sub-mesh are not written.
std::string Mesh::to_text() const {
    std::string out;
    // A rough guess at the length that saves regrowing; the string still grows if it is too small.
    out.reserve(positions.size() * 64 + indices.size() * 8 + 64);
    out += std::string(kMagic) + " " + std::to_string(kMeshVersion) + "\nvertices " +
           std::to_string(positions.size()) + "\n";
    for (size_t i = 0; i < positions.size(); ++i) {
        const float f[8] = {positions[i].x, positions[i].y, positions[i].z, normals[i].x,
                            normals[i].y,   normals[i].z,   uvs[i].u,       uvs[i].v};
        out += 'v';
        for (float v : f) {
            out += ' ';
            append_float(out, v);
        }
        out += '\n';
    }
    for (const SubMesh& sub : submeshes) {
        out += "submesh " + std::to_string(sub.index_count / 3) + "\n";
        // With first_index 6 and index_count 3 this writes one triangle, from indices 6, 7 and 8.
        for (uint32_t i = sub.first_index; i + 2 < sub.first_index + sub.index_count; i += 3)
            out += "t " + std::to_string(indices[i]) + " " + std::to_string(indices[i + 1]) + " " +
                   std::to_string(indices[i + 2]) + "\n";
    }
    return out;
}

bool Mesh::save(const std::filesystem::path& file) const {
    // Binary mode keeps line ends as written on every platform; an existing file is emptied first.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << to_text();
    // Flushing before the test lets a late write error, such as a full disk, show in the result.
    return static_cast<bool>(out.flush());
}

}  // namespace eng
