#pragma once
// A more-games catalogue server for tests: the loopback server with the committed pictures of
// tests/data/promo/ under /p/NAME.png and /p/NAME.webp (the six screen pictures and apps
// app001 .. app300, which cycle through the twenty-four icons), and catalogues built from a
// list of apps, published at a path.
#include <json/value.h>
#include <json/writer.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/LoopbackHttpServer.h"
#include "support/TestPictures.h"

namespace vtest {

struct PromoApp {
    std::string id;      // its AOS_PACKAGE
    std::string picture; // the icon's name under /p/, without extension
    std::string allow = "empty", deny = "empty";
};

class PromoServer : public LoopbackHttpServer {
public:
    static constexpr int kPictureApps = 300;
    // The screen pictures, as the catalogue's keys name them.
    static constexpr const char* kScreenPictures[] = {"bg_row", "bg_col", "gotit", "frame", "more", "start", "close"};

    PromoServer()
    {
        for (const char* ext : {".png", ".webp"}) {
            for (const char* name : kScreenPictures)
                serve(std::string("/p/") + name + ext, HttpReply::ok(promoPicture(name + std::string(ext))));
            std::vector<std::string> icons;
            for (int i = 1; i <= 24; ++i)
                icons.push_back(promoPicture(iconFile(i) + ext));
            for (int n = 1; n <= kPictureApps; ++n)
                serve("/p/" + appName(n) + ext, HttpReply::ok(icons[std::size_t((n - 1) % 24)]));
        }
    }

    // "app007": the picture of app n.
    static std::string appName(int n)
    {
        char text[16];
        std::snprintf(text, sizeof text, "app%03d", n);
        return text;
    }
    // "app07": the committed icon i (1..24).
    static std::string iconFile(int i)
    {
        char text[16];
        std::snprintf(text, sizeof text, "app%02d", i);
        return text;
    }

    // Apps 1..n: "com.maker.app001" with the picture app001, and so on.
    static std::vector<PromoApp> apps(int n)
    {
        std::vector<PromoApp> list;
        for (int i = 1; i <= n; ++i)
            list.push_back(PromoApp{"com.maker." + appName(i), appName(i)});
        return list;
    }

    // The address of a picture under /p/, without extension.
    std::string picture(const std::string& name) const { return url("/p/" + name); }

    // A catalogue of these apps with every screen picture and the show rate.
    Json::Value catalogue(const std::vector<PromoApp>& list, int rate = 10) const
    {
        Json::Value root(Json::objectValue);
        root["DENY_APPID"] = "com.maker.blocked|com.maker.other";
        root["RATE"] = rate;
        root["BG_IMG_URL_ROW"] = picture("bg_row");
        root["BG_IMG_URL_COL"] = picture("bg_col");
        root["GOTIT_IMG_URL"] = picture("gotit");
        root["ICONBACK_IMG_URL"] = picture("frame");
        root["MORE_IMG_URL"] = picture("more");
        root["START_IMG_URL"] = picture("start");
        root["X_IMG_URL"] = picture("close");
        Json::Value packages(Json::arrayValue);
        for (const PromoApp& app : list) {
            Json::Value entry(Json::objectValue);
            entry["AOS_ALLOW_CONTRY_CODE"] = app.allow;
            entry["AOS_DENY_CONTRY_CODE"] = app.deny;
            entry["AOS_PACKAGE"] = app.id;
            entry["IMG_URL"] = picture(app.picture);
            packages.append(entry);
        }
        root["PACKAGE"] = packages;
        return root;
    }

    static std::string text(const Json::Value& catalogue)
    {
        Json::StreamWriterBuilder writer;
        writer["indentation"] = "";
        return Json::writeString(writer, catalogue);
    }

    // Serves the catalogue at `path`; returns its address.
    std::string publish(const Json::Value& catalogue, const std::string& path = "/more.json")
    {
        serve(path, HttpReply::ok(text(catalogue)));
        return url(path);
    }
};

} // namespace vtest
