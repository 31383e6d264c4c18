/*
 * Turns mission records into a binary or an XML form and back. The binary reader checks size,
 * magic and checksum before it parses fields; the XML reader first builds a small element tree,
 * then matches it against the fixed record layout. Both refuse the whole input at the first
 * mismatch, so a caller gets a complete list or nothing. Counts are checked against the caps
 * before the record vectors are sized. The writers and readers must change together, since field
 * order is fixed in both forms.
 */
#include "game/minigames/drawlines/ProgressFile.hpp"

#include <array>
#include <charconv>
#include <limits>

namespace game::drawlines {

// Linear search; with duplicate IDs the first wins. The pointer goes stale when levelsData is
// resized.
LevelData* MissionData::FindLevelDataById(int id) {
    for (LevelData& level : levelsData)
        if (level.ID == id) return &level;
    return nullptr;
}

namespace progress {

namespace {

constexpr std::string_view kMagic = "DLPG";

// Low byte first, whatever the machine's own byte order: 0x01020304 is written as 04 03 02 01.
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A cursor over borrowed bytes, which must outlive it. Reads past the end return false, and
// callers stop at the first failure.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool u8(std::uint8_t& v) {
        if (pos_ + 1 > bytes_.size()) return false;
        v = static_cast<std::uint8_t>(bytes_[pos_++]);
        return true;
    }
    bool u16(std::uint16_t& v) {
        std::uint32_t w = 0;
        if (!read(2, w)) return false;
        v = static_cast<std::uint16_t>(w);
        return true;
    }
    bool u32(std::uint32_t& v) { return read(4, v); }
    bool i32(int& v) {
        std::uint32_t w = 0;
        if (!read(4, w)) return false;
        // Undoes the unsigned cast of the writer, so an ID of -1, stored as FF FF FF FF, comes
        // back as -1.
        v = static_cast<int>(static_cast<std::int32_t>(w));
        return true;
    }
    bool flag(bool& v) {
        std::uint8_t b = 0;
        // Just 0 and 1 count as a flag, so a record has one encoding.
        if (!u8(b) || b > 1) return false;
        v = b == 1;
        return true;
    }
    std::size_t position() const { return pos_; }

private:
    bool read(int n, std::uint32_t& v) {
        // The length is tested before any byte is touched, so a short read leaves both the value
        // and the position alone.
        if (pos_ + static_cast<std::size_t>(n) > bytes_.size()) return false;
        v = 0;
        // The inner cast to an unsigned byte matters: a plain char of 0x80 or more may be
        // negative, and its sign bits would spill over the higher bytes.
        for (int i = 0; i < n; ++i)
            v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[pos_ + static_cast<std::size_t>(i)]))
                 << (8 * i);
        pos_ += static_cast<std::size_t>(n);
        return true;
    }
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

} // namespace

// The common reflected CRC-32, taken a byte at a time through a table built on the first call. The
// text "123456789" gives 0xCBF43926, a handy check after a change; empty input gives 0.
std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Eight shifts work out what one byte value contributes, so the main loop needs one
            // lookup per byte.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Writes 12 bytes of header, 9 per mission, 6 per level and 4 of checksum. One mission with two
// levels takes 12 + 9 + 12 + 4 = 37 bytes. The caps are not tested here; DecodeBinary refuses a
// list that exceeds them.
std::string EncodeBinary(const std::vector<MissionData>& missions) {
    std::string out(kMagic);
    out.push_back(static_cast<char>(kBinaryVersion & 0xFF));
    out.push_back(static_cast<char>(kBinaryVersion >> 8));
    out.append(2, '\0');
    putU32(out, static_cast<std::uint32_t>(missions.size()));
    for (const MissionData& m : missions) {
        putU32(out, static_cast<std::uint32_t>(m.ID));
        out.push_back(m.isLocked ? 1 : 0);
        putU32(out, static_cast<std::uint32_t>(m.levelsData.size()));
        for (const LevelData& l : m.levelsData) {
            putU32(out, static_cast<std::uint32_t>(l.ID));
            out.push_back(l.isLocked ? 1 : 0);
            out.push_back(static_cast<char>(l.starsNumber));
        }
    }
    // The checksum is computed before putU32 appends to the string, so it covers everything but
    // itself.
    putU32(out, Crc32(out));
    return out;
}

std::optional<std::vector<MissionData>> DecodeBinary(std::string_view bytes) {
    // The smallest valid file is an empty list of 16 bytes: magic 4, version 2, zero 2, count 4,
    // checksum 4. This test also keeps the size - 4 below from wrapping round.
    if (bytes.size() > kMaxFileBytes || bytes.size() < kMagic.size() + 12) return std::nullopt;
    if (bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    Reader tail(bytes.substr(bytes.size() - 4));
    std::uint32_t stored = 0;
    if (!tail.u32(stored) || stored != Crc32(body)) return std::nullopt;

    Reader r(body.substr(kMagic.size()));
    std::uint16_t version = 0, reserved = 0;
    std::uint32_t missionCount = 0;
    if (!r.u16(version) || version != kBinaryVersion || !r.u16(reserved) || reserved != 0) return std::nullopt;
    // The count is checked before the vector is sized from it, so a wild number cannot ask for a
    // huge allocation.
    if (!r.u32(missionCount) || missionCount > kMaxMissions) return std::nullopt;
    std::vector<MissionData> missions(missionCount);
    for (MissionData& m : missions) {
        std::uint32_t levelCount = 0;
        if (!r.i32(m.ID) || !r.flag(m.isLocked) || !r.u32(levelCount) || levelCount > kMaxLevels) return std::nullopt;
        m.levelsData.resize(levelCount);
        for (LevelData& l : m.levelsData) {
            std::uint8_t stars = 0;
            // The range test comes before the cast, so starsNumber holds one of the four named
            // values.
            if (!r.i32(l.ID) || !r.flag(l.isLocked) || !r.u8(stars) || stars > 3) return std::nullopt;
            l.starsNumber = static_cast<StarsNumber>(stars);
        }
    }
    // The reader began after the magic, so its position is compared with the body less those 4
    // bytes.
    if (r.position() != body.size() - kMagic.size()) return std::nullopt; // trailing bytes
    return missions;
}

// ---- XML

namespace {

// parseStars matches against these same words, so the writer and the reader share one spelling.
const char* starsName(StarsNumber s) {
    switch (s) {
    case StarsNumber::ONE: return "ONE";
    case StarsNumber::TWO: return "TWO";
    case StarsNumber::THREE: return "THREE";
    default: return "ZERO";
    }
}

struct Element {
    std::string name;
    std::string text;
    std::vector<Element> children;
};

// Elements, text and whitespace only: no attributes, no comments, no DTD, no processing
// instructions other than the leading declaration, no entity or character references.
class XmlParser {
public:
    explicit XmlParser(std::string_view s) : s_(s) {}

    // Accepts an optional declaration, one root element and white space around them. Any other
    // text after the root makes the document unreadable.
    std::optional<Element> document() {
        skipSpace();
        if (s_.substr(pos_, 5) == "<?xml") {
            const auto end = s_.find("?>", pos_);
            if (end == std::string_view::npos) return std::nullopt;
            const std::string_view decl = s_.substr(pos_, end - pos_);
            // The search starts at 1 to step over the declaration's own "<". The declaration's
            // version and encoding are not examined.
            if (decl.find('<', 1) != std::string_view::npos || decl.find('&') != std::string_view::npos)
                return std::nullopt;
            pos_ = end + 2;
            skipSpace();
        }
        Element root;
        if (!element(root, 1)) return std::nullopt;
        skipSpace();
        if (pos_ != s_.size()) return std::nullopt;
        return root;
    }

private:
    // A level takes 4 elements: itself and its three fields. With 64 missions of 1000 levels this
    // comes to 64 * 4008 + 8 = 256520, which leaves a little room over a full file.
    static constexpr std::size_t kMaxElements = kMaxMissions * (kMaxLevels * 4 + 8) + 8;

    // Reads one element and, by recursion, its children; the depth limit bounds the stack and the
    // running count bounds the tree. On failure the element may be half filled, and document()
    // then drops the tree.
    bool element(Element& e, int depth) {
        if (depth > kMaxXmlDepth || ++count_ > kMaxElements) return false;
        if (!take('<') || !name(e.name)) return false;
        skipSpace();
        if (take('/')) return take('>');
        if (!take('>')) return false;
        for (;;) {
            // Text runs up to the next "<". Pieces between children are joined into one text,
            // which lets the record readers demand that it is blank.
            const auto next = s_.find('<', pos_);
            if (next == std::string_view::npos) return false;
            const std::string_view chunk = s_.substr(pos_, next - pos_);
            if (chunk.find('&') != std::string_view::npos || chunk.find('>') != std::string_view::npos) return false;
            e.text.append(chunk);
            pos_ = next;
            if (s_.substr(pos_, 2) == "</") {
                pos_ += 2;
                std::string closing;
                if (!name(closing) || closing != e.name) return false;
                skipSpace();
                return take('>');
            }
            // Refuses comments, CDATA, a DTD and processing instructions, which start with one of
            // these two characters.
            if (pos_ + 1 < s_.size() && (s_[pos_ + 1] == '!' || s_[pos_ + 1] == '?')) return false;
            e.children.emplace_back();
            // The recursion adds to the child's own vector, not this one, so the reference to the
            // last child stays valid.
            if (!element(e.children.back(), depth + 1)) return false;
        }
    }

    // Stops after 64 characters. A longer name fails in the caller, which then finds a letter
    // where it expects "/" or ">".
    bool name(std::string& out) {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && pos_ - start < 64) {
            const char c = s_[pos_];
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (pos_ > start && c >= '0' && c <= '9'))
                ++pos_;
            else
                break;
        }
        out.assign(s_.substr(start, pos_ - start));
        return !out.empty();
    }

    bool take(char c) {
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    void skipSpace() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t'))
            ++pos_;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    std::size_t count_ = 0;
};

// Returns a view into the given text, so that text must outlive the result.
std::string_view trimmed(std::string_view t) {
    const auto first = t.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = t.find_last_not_of(" \t\r\n");
    return t.substr(first, last - first + 1);
}

bool blank(std::string_view t) { return trimmed(t).empty(); }

// The whole trimmed text must be a number that fits an int: " 12 " is read as 12, while "12x",
// "+5", an empty text and an overflowing number fail.
bool parseInt(const Element& e, int& out) {
    if (!e.children.empty()) return false;
    const std::string_view t = trimmed(e.text);
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && end == t.data() + t.size() && !t.empty();
}

bool parseBool(const Element& e, bool& out) {
    if (!e.children.empty()) return false;
    const std::string_view t = trimmed(e.text);
    if (t == "true")
        out = true;
    else if (t == "false")
        out = false;
    else
        return false;
    return true;
}

bool parseStars(const Element& e, StarsNumber& out) {
    if (!e.children.empty()) return false;
    const std::string_view t = trimmed(e.text);
    for (StarsNumber s : {StarsNumber::ZERO, StarsNumber::ONE, StarsNumber::TWO, StarsNumber::THREE})
        if (t == starsName(s)) {
            out = s;
            return true;
        }
    return false;
}

// Each field exactly once, nothing else.
bool readLevel(const Element& e, LevelData& l) {
    // The fields are taken by position, so ID, isLocked and starsNumber must come in the order
    // EncodeXml writes them.
    if (e.name != "LevelData" || !blank(e.text) || e.children.size() != 3) return false;
    return e.children[0].name == "ID" && parseInt(e.children[0], l.ID) && e.children[1].name == "isLocked" &&
           parseBool(e.children[1], l.isLocked) && e.children[2].name == "starsNumber" &&
           parseStars(e.children[2], l.starsNumber);
}

bool readMission(const Element& e, MissionData& m) {
    if (e.name != "MissionData" || !blank(e.text) || e.children.size() != 3) return false;
    const Element& levels = e.children[2];
    if (e.children[0].name != "ID" || !parseInt(e.children[0], m.ID) || e.children[1].name != "isLocked" ||
        !parseBool(e.children[1], m.isLocked) || levels.name != "levelsData" || !blank(levels.text) ||
        levels.children.size() > kMaxLevels)
        return false;
    // The level count has passed the cap by now. A level that fails leaves the mission partly
    // filled, and DecodeXml throws the whole list away.
    m.levelsData.resize(levels.children.size());
    for (std::size_t i = 0; i < levels.children.size(); ++i)
        if (!readLevel(levels.children[i], m.levelsData[i])) return false;
    return true;
}

} // namespace

// Nothing needs escaping, as the values are integers and fixed words. White space between elements
// is for reading by eye; the parser skips it or finds it blank.
std::string EncodeXml(const std::vector<MissionData>& missions) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ArrayOfMissionData>\n";
    for (const MissionData& m : missions) {
        out += "  <MissionData>\n    <ID>" + std::to_string(m.ID) + "</ID>\n    <isLocked>" +
               (m.isLocked ? "true" : "false") + "</isLocked>\n    <levelsData>\n";
        for (const LevelData& l : m.levelsData)
            out += "      <LevelData><ID>" + std::to_string(l.ID) + "</ID><isLocked>" +
                   (l.isLocked ? "true" : "false") + "</isLocked><starsNumber>" + starsName(l.starsNumber) +
                   "</starsNumber></LevelData>\n";
        out += "    </levelsData>\n  </MissionData>\n";
    }
    out += "</ArrayOfMissionData>\n";
    return out;
}

std::optional<std::vector<MissionData>> DecodeXml(std::string_view text) {
    // The size is checked before parsing, which bounds the work and memory spent on the tree.
    if (text.size() > kMaxFileBytes) return std::nullopt;
    auto root = XmlParser(text).document();
    if (!root || root->name != "ArrayOfMissionData" || !blank(root->text) || root->children.size() > kMaxMissions)
        return std::nullopt;
    std::vector<MissionData> missions(root->children.size());
    for (std::size_t i = 0; i < missions.size(); ++i)
        if (!readMission(root->children[i], missions[i])) return std::nullopt;
    return missions;
}

} // namespace progress

} // namespace game::drawlines
