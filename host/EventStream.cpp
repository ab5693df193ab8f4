/*
 * Writes what happens in a run as JSON lines. hook() puts callbacks into the engine's services and
 * the host's outlets; they build a JSON object and hand it to write(), as scene(), dump(),
 * solve(), error() and end() do. write() adds the common fields, repairs the text encoding and
 * flushes, and does nothing while no output is open. The callbacks hold `this`, so they have to be
 * taken out before the stream is destroyed.
 */
#include "host/EventStream.h"

#include <memory>
#include <sstream>

#include <json/writer.h>

#include "app/GameSolve.h"
#include "app/bridge/PromoReady.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Utf8.h"
#include "engine/services/Announcer.h"
#include "engine/services/Audio.h"
#include "engine/services/HostCalls.h"
#include "engine/services/Http.h"
#include "host/HostOutlets.h"
#include "host/NodeRecord.h"

EventStream::~EventStream()
{
    // Unhooked first, so no observer can call into a stream that is being torn down.
    unhook();
    close();
}

bool EventStream::open(const std::string& path)
{
    // An output that is already open is finished first, so open() can be called again to switch
    // files.
    close();
    if (path == "-") {
        out_ = stdout;
        ownsFile_ = false;
        return true;
    }
    out_ = std::fopen(path.c_str(), "w");
    ownsFile_ = out_ != nullptr;
    return out_ != nullptr;
}

void EventStream::close()
{
    // Standard output was not opened here, so it is flushed but left open for the rest of the
    // program.
    if (out_ && ownsFile_)
        std::fclose(out_);
    else if (out_)
        std::fflush(out_);
    out_ = nullptr;
    ownsFile_ = false;
}

std::string EventStream::toLine(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    // An empty indentation makes the writer put the whole value on one line, which the
    // one-object-per-line format depends on.
    builder["indentation"] = "";
    builder["precision"] = 3;
    // The precision counts digits after the point, not significant ones: 12.34567 is written as
    // 12.346.
    builder["precisionType"] = "decimal";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

void EventStream::write(const std::string& ev, Json::Value fields)
{
    if (!out_)
        return;
    // Keys can be set only on an object, so any other value is dropped and the event carries just
    // the common fields.
    if (!fields.isObject())
        fields = Json::Value(Json::objectValue);
    auto* director = eng::Director::getInstance();
    // Set last, so fields of the same names given by the caller are overwritten.
    fields["ev"] = ev;
    fields["t"] = roundForRecord(director->totalTime());
    fields["frame"] = Json::UInt64(director->frameCount());
    // The writer passes string bytes through as they are; texts that came from script
    // input (install ids, addresses) may not be UTF-8, and the line must stay JSON text.
    std::string line = toValidUtf8(toLine(fields));
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
}

std::string toValidUtf8(const std::string& text)
{
    static const char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // A length of 0 means no character could be decoded here. One byte is then replaced and
        // decoding resumes at the next, so the bytes 61 FF 62 become "a", U+FFFD, "b", and two bad
        // bytes give two replacements.
        if (const std::size_t len = eng::decodeUtf8At(text, i).length) {
            out.append(text, i, len);
            i += len;
        } else {
            out += kReplacement;
            ++i;
        }
    }
    return out;
}

std::string sceneEventType(const eng::Scene* scene)
{
    if (!scene || scene->getChildren().empty())
        return "Scene";
    return scene->getChildren().front()->typeName();
}

void EventStream::scene(const eng::Scene* scene)
{
    Json::Value f(Json::objectValue);
    f["type"] = sceneEventType(scene);
    write("scene", f);
}

void EventStream::dump(const eng::Node* root)
{
    Json::Value f(Json::objectValue);
    f["root"] = nodeRecord(root);
    write("dump", f);
}

void EventStream::solve(const GameSolveReport& report)
{
    Json::Value f(Json::objectValue);
    f["verdict"] = report.verdict;
    Json::Value moves(Json::arrayValue);
    for (const GameSolveMove& m : report.moves) {
        Json::Value move(Json::objectValue);
        move["kind"] = m.kind;
        // Slots are written as [column, row] pairs: column 3, row 5 becomes [3,5].
        move["from"] = Json::Value(Json::arrayValue);
        move["from"].append(m.fromColumn);
        move["from"].append(m.fromRow);
        move["to"] = Json::Value(Json::arrayValue);
        move["to"].append(m.toColumn);
        move["to"].append(m.toRow);
        move["count"] = m.count;
        moves.append(move);
    }
    f["moves"] = moves;
    write("solve", f);
}

void EventStream::error(const std::string& msg)
{
    Json::Value f(Json::objectValue);
    // write() repairs the whole line again, which leaves text that is already valid unchanged.
    f["msg"] = toValidUtf8(msg);
    write("error", f);
}

void EventStream::end() { write("end"); }

void EventStream::hook()
{
    // Lets unhook() tell whether there is anything to remove. An observer added below needs its
    // counterpart there, or it would keep a pointer to a destroyed stream.
    hooked_ = true;
    eng::Director::getInstance()->onSceneStarted = [this](eng::Scene* s) { scene(s); };
    eng::HostCalls::getInstance()->setCallObserver(
        [this](const std::string& cls, const std::string& method, const std::string& sig, const eng::HostArgs& args) {
            Json::Value f(Json::objectValue);
            f["class"] = cls;
            f["method"] = method;
            f["sig"] = sig;
            Json::Value a(Json::arrayValue);
            for (const eng::HostArg& arg : args) {
                if (const int* i = std::get_if<int>(&arg))
                    a.append(*i);
                else
                    a.append(std::get<std::string>(arg));
            }
            // An argument that is not an int is read as a string; std::get would throw for a third
            // alternative of the variant.
            f["args"] = a;
            write("host", f);
        });
    eng::Audio::getInstance()->setPlayedObserver([this](const std::string& file) {
        Json::Value f(Json::objectValue);
        f["file"] = file;
        write("sound", f);
    });
    eng::HttpClient::getInstance()->setDeliveredObserver([this](const eng::HttpResponse& r) {
        Json::Value f(Json::objectValue);
        f["url"] = r.url;
        f["ok"] = r.succeeded;
        f["status"] = Json::Int64(r.status);
        f["bytes"] = Json::UInt64(r.body.size());
        write("http", f);
    });
    eng::Announcer::getInstance()->setObserver([this](const std::string& text) {
        Json::Value f(Json::objectValue);
        f["text"] = toValidUtf8(text);
        write("say", f);
    });
    hostbridge::setPromoReadyObserver([this](std::size_t apps) {
        Json::Value f(Json::objectValue);
        f["state"] = "ready";
        f["apps"] = Json::UInt64(apps);
        write("promo", f);
    });
    hostout::setObserver([this](const char* kind, const std::string& text) {
        Json::Value f(Json::objectValue);
        // `kind` is a C string, so it is made a std::string to compare its text and not its
        // address. It also serves as the event's name.
        f[std::string(kind) == "link" ? "url" : "text"] = toValidUtf8(text);
        write(kind, f);
    });
}

void EventStream::unhook()
{
    // A stream that never hooked must not clear observers set by someone else.
    if (!hooked_)
        return;
    hooked_ = false;
    auto* director = eng::Director::getInstance();
    director->onSceneStarted = nullptr;
    eng::HostCalls::getInstance()->setCallObserver(nullptr);
    eng::Audio::getInstance()->setPlayedObserver(nullptr);
    eng::Announcer::getInstance()->setObserver(nullptr);
    eng::HttpClient::getInstance()->setDeliveredObserver(nullptr);
    hostbridge::setPromoReadyObserver(nullptr);
    hostout::setObserver(nullptr);
}
