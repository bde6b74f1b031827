/*
 * Turns the JSON text of a level description into a LevelSource, gathering as many problems as it
 * can in one run. Each JSON object gets an ObjectReader, whose typed readers replace a default
 * only when the key is present and well formed, and which remembers the keys asked for. Finish
 * reports the remaining keys, so it must follow the last read of that object. Faulty entries may
 * still be added to the level along the way, because a single new problem makes ParseLevelSource
 * return nothing.
 */
#include "LevelSource.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/content/EnumInfo.h"

namespace levelgen {

namespace {

using nlohmann::json;

// Reads the keys of one JSON object, reporting wrong types and unknown keys with their path
// ("gates[0].left").
class ObjectReader {
public:
    // The object, file name and problem list are held by reference and must outlive the reader. A
    // value that is not an object is reported here, after which every key counts as absent.
    ObjectReader(const json& object, std::string path, const std::string& file,
                 LevelProblems& problems)
        : _object(object), _path(std::move(path)), _file(file), _problems(problems) {
        if (!_object.is_object())
            Problem("", "expected an object");
    }

    bool Has(const char* key) const { return _object.is_object() && _object.contains(key); }

    void Number(const char* key, float& out) {
        if (const json* v = Take(key)) {
            if (v->is_number() && std::isfinite(v->get<double>()))
                out = v->get<float>();
            else
                Problem(key, "expected a number");
        }
    }
    // A number written as 3.0 is a floating-point value to the JSON library, so it is refused
    // here.
    void Whole(const char* key, int& out) {
        if (const json* v = Take(key)) {
            if (v->is_number_integer())
                out = v->get<int>();
            else
                Problem(key, "expected a whole number");
        }
    }
    void Text(const char* key, std::string& out) {
        if (const json* v = Take(key)) {
            if (v->is_string())
                out = v->get<std::string>();
            else
                Problem(key, "expected a string");
        }
    }
    void Pair(const char* key, glm::vec2& out) {
        if (const json* v = Take(key)) {
            if (IsPair(*v))
                out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
            else
                Problem(key, "expected [a, b], two numbers");
        }
    }
    template <class E>
    void Enum(const char* key, E& out) {
        if (const json* v = Take(key)) {
            if (!ReadEnum(*v, out))
                Problem(key, "expected one of " + Names<E>());
        }
    }
    // A present key fills `out` even when its name is wrong, with the zero value. ReadGate then
    // sees the side as given and does not add a misleading message about a missing one; the
    // problem already reported keeps the level from being returned.
    template <class E>
    void OptionalEnum(const char* key, std::optional<E>& out) {
        if (Has(key)) {
            E value{};
            Enum(key, value);
            out = value;
        }
    }
    // The array under `key` (an empty one when absent), each element read by `read`.
    template <class Read>
    void Each(const char* key, Read read) {
        const json* v = Take(key);
        if (!v)
            return;
        if (!v->is_array()) {
            Problem(key, "expected an array");
            return;
        }
        for (size_t i = 0; i < v->size(); ++i)
            read((*v)[i], Path(key) + "[" + std::to_string(i) + "]");
    }
    // The typed readers and Each fetch their value here, which is how Finish learns the known
    // keys. The key is noted even when absent. The pointer leads into the parsed document and is
    // valid only as long as that is.
    const json* Take(const char* key) {
        _known.emplace_back(key);
        if (!Has(key))
            return nullptr;
        return &_object.at(key);
    }
    // Reports every key that no reader asked for (typos never pass silently).
    void Finish() {
        if (!_object.is_object())
            return;
        for (const auto& [key, value] : _object.items()) {
            bool known = false;
            for (const std::string& k : _known)
                known = known || k == key;
            if (!known)
                Problem(key.c_str(), "unknown key");
        }
    }
    // The JSON path goes into the message, since `object` is meant for object paths in a level. An
    // empty key reports the object itself.
    void Problem(const char* key, const std::string& message) {
        _problems.push_back({_file, "", Path(key) + ": " + message});
    }
    // Inside "gates[0]" the key "moving" gives "gates[0].moving"; at the top level the key stands
    // alone, and an empty key there gives "(top)".
    std::string Path(const char* key) const {
        if (!*key)
            return _path.empty() ? "(top)" : _path;
        return _path.empty() ? key : _path + "." + key;
    }

    static bool IsPair(const json& v) {
        return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
    }

private:
    // Names must match exactly, including case; `out` is untouched when none does.
    template <class E>
    static bool ReadEnum(const json& v, E& out) {
        if (!v.is_string())
            return false;
        for (const engine::EnumEntry& e : engine::EnumInfo<E>::entries) {
            if (e.name == v.get<std::string>()) {
                out = static_cast<E>(e.value);
                return true;
            }
        }
        return false;
    }
    template <class E>
    static std::string Names() {
        std::string names;
        for (const engine::EnumEntry& e : engine::EnumInfo<E>::entries)
            names += (names.empty() ? "" : ", ") + std::string(e.name);
        return names;
    }

    const json& _object;
    std::string _path;
    const std::string& _file;
    LevelProblems& _problems;
    std::vector<std::string> _known;
};

// Reads one structure and appends it. The kind comes first because it decides which sizes are
// allowed; an unknown kind is reported and its size is then judged as a wall's.
void ReadStructure(const json& j, const std::string& path, const std::string& file,
                   LevelProblems& problems, LevelSource& level) {
    ObjectReader r(j, path, file, problems);
    StructureSource s;
    std::string kind = "wall";
    r.Text("kind", kind);
    if (kind == "wall") {
        s.kind = StructureSource::Kind::Wall;
    } else if (kind == "tower") {
        s.kind = StructureSource::Kind::Tower;
    } else {
        r.Problem("kind", "expected \"wall\" or \"tower\", got \"" + kind + "\"");
    }
    if (const json* size = r.Take("size")) {
        const bool wholeNumbers = size->is_array() && (size->size() == 2 || size->size() == 3) &&
                                  std::all_of(size->begin(), size->end(), [](const json& n) {
                                      return n.is_number_integer() && n.get<int>() > 0;
                                  });
        // A wall of [8, 4] gets depth 1 and one of [8, 4, 2] depth 2, while three numbers for a
        // tower are reported.
        if (wholeNumbers && (s.kind == StructureSource::Kind::Wall || size->size() == 2)) {
            s.width = (*size)[0].get<int>();
            s.height = (*size)[1].get<int>();
            s.depth = size->size() == 3 ? (*size)[2].get<int>() : 1;
        } else {
            r.Problem("size",
                      s.kind == StructureSource::Kind::Wall
                          ? "expected [W, H] or [W, H, D], whole numbers of bricks above zero"
                          : "expected [W, H], two whole numbers of bricks above zero");
        }
    } else {
        r.Problem("size", "missing: a structure needs its size in bricks, [W, H]");
    }
    r.Number("at", s.at);
    r.Number("side", s.side);
    r.Enum("facing", s.facing);
    r.Text("color", s.color);
    r.Finish();
    level.structures.push_back(s);
}

// Reads one gate and appends it, checking that it is described either as a complete pair or as a
// single type.
void ReadGate(const json& j, const std::string& path, const std::string& file,
              LevelProblems& problems, LevelSource& level) {
    ObjectReader r(j, path, file, problems);
    GateSource g;
    r.Number("at", g.at);
    r.Number("side", g.side);
    r.OptionalEnum("left", g.left);
    r.OptionalEnum("right", g.right);
    r.OptionalEnum("type", g.type);
    const bool pair = g.left.has_value() || g.right.has_value();
    if (pair && (!g.left || !g.right))
        r.Problem("", "a gate pair needs both \"left\" and \"right\"");
    // The two flags are equal in both bad cases: a gate with sides and a type, and a gate with
    // neither.
    if (pair == g.type.has_value())
        r.Problem("", "a gate is either a pair (\"left\" and \"right\") or one \"type\"");
    if (const json* moving = r.Take("moving")) {
        // A second reader gives the nested object its own known keys and a path such as
        // "gates[1].moving". The presence of the object is what makes the gate move, and keys left
        // out keep the defaults of GateSource.
        ObjectReader m(*moving, r.Path("moving"), file, problems);
        g.moving = true;
        m.Enum("dir", g.moveDirection);
        m.Number("distance", g.moveDistance);
        m.Number("duration", g.moveDuration);
        // An absent duration passes, since its default is 1.
        if (g.moveDuration <= 0.0f)
            m.Problem("duration", "must be above zero");
        m.Finish();
    }
    r.Finish();
    level.gates.push_back(g);
}

}  // namespace

std::optional<LevelSource> ParseLevelSource(std::string_view text, const std::string& file,
                                            LevelProblems& problems) {
    // The list may already hold problems from earlier calls, so success is judged by whether it
    // grew, not by whether it is empty.
    const size_t before = problems.size();
    // The last argument turns exceptions off: bad syntax yields a discarded value, which is
    // checked next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        problems.push_back({file, "", "not valid JSON"});
        return std::nullopt;
    }
    LevelSource level;
    ObjectReader r(doc, "", file, problems);
    r.Text("name", level.name);
    // This also catches an absent name, because the default is empty.
    if (level.name.empty() || level.name.find('/') != std::string::npos)
        r.Problem("name", "needs a level name without '/'");
    r.Number("levelSpeed", level.levelSpeed);
    if (level.levelSpeed <= 0.0f)
        r.Problem("levelSpeed", "must be above zero");
    r.Enum("palette", level.palette);
    r.Each("track", [&](const json& point, const std::string& path) {
        if (ObjectReader::IsPair(point))
            level.track.push_back({point[0].get<float>(), point[1].get<float>()});
        else
            problems.push_back({file, "", path + ": expected [x, z], two numbers"});
    });
    // Only well-formed points are counted, so a malformed one can cause this message as well as
    // its own.
    if (level.track.size() < 4)
        r.Problem("track", "needs at least 4 points (the last three lead to the finish)");
    r.Number("start", level.start);
    r.Each("turns", [&](const json& at, const std::string& path) {
        if (at.is_number())
            level.turns.push_back(at.get<float>());
        else
            problems.push_back({file, "", path + ": expected a number of metres along the track"});
    });
    r.Each("structures", [&](const json& j, const std::string& path) {
        ReadStructure(j, path, file, problems, level);
    });
    r.Each("gates", [&](const json& j, const std::string& path) {
        ReadGate(j, path, file, problems, level);
    });
    r.Each("powerBoxes", [&](const json& j, const std::string& path) {
        ObjectReader b(j, path, file, problems);
        PowerBoxSource box;
        b.Number("at", box.at);
        b.Number("side", box.side);
        b.Enum("powerUp", box.powerUp);
        b.Finish();
        level.powerBoxes.push_back(box);
    });
    r.Each("ground", [&](const json& j, const std::string& path) {
        ObjectReader g(j, path, file, problems);
        GroundSource ground;
        g.Text("name", ground.name);
        g.Number("at", ground.at);
        g.Number("side", ground.side);
        g.Pair("size", ground.size);
        g.Number("top", ground.top);
        g.Finish();
        level.ground.push_back(ground);
    });
    if (const json* scenery = r.Take("scenery")) {
        ObjectReader s(*scenery, "scenery", file, problems);
        int seed = 1;
        s.Whole("trees", level.trees);
        s.Whole("seed", seed);
        // The seed is read as a signed number and then converted, so a negative one wraps: -1
        // becomes 4294967295.
        level.scenerySeed = static_cast<uint32_t>(seed);
        s.Finish();
    }
    // This has to stay below every read of a top-level key, or valid sections such as "scenery"
    // would be reported as unknown.
    r.Finish();
    if (problems.size() != before)
        return std::nullopt;
    return level;
}

}  // namespace levelgen
