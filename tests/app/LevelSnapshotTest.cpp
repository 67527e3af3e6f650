// The runner's pictures of the level: well-formed SVG holding the shapes a person needs to see
// why a stroke failed.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/app/ProcessRun.h"

namespace apptest {
namespace {

// The deleter lets unique_ptr release a libxml2 document with xmlFreeDoc; it is not called for a
// null pointer, so a failed parse needs no special handling.
struct DocumentFree {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using Document = std::unique_ptr<xmlDoc, DocumentFree>;

// Returns null when the file is missing or not well-formed, so testing the pointer is the
// well-formedness check. XML_PARSE_NONET keeps the parser from fetching anything over the network.
Document Parse(const std::string& file) {
    return Document(xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET));
}

// How many elements the XPath expression matches.
int Count(xmlDoc* document, const std::string& expression) {
    const std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context(
        xmlXPathNewContext(document), xmlXPathFreeContext);
    // XPath 1.0 has no default namespace: a plain "polygon" would match only elements outside any
    // namespace. The prefix bound here is why each expression below writes "s:" before its element
    // names.
    xmlXPathRegisterNs(context.get(), reinterpret_cast<const xmlChar*>("s"),
                       reinterpret_cast<const xmlChar*>("http://www.w3.org/2000/svg"));
    const std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), context.get()),
        xmlXPathFreeObject);
    // -1 stands for an evaluation that gave no node set, so a broken expression cannot pass a
    // check that expects 0 matches.
    return result && result->nodesetval ? result->nodesetval->nodeNr : -1;
}

TEST(LevelSnapshotTest, ThePictureOfALevelHoldsItsSandBallsTruckCameraAndFinger) {
    const TempDirectory dir;
    const std::string picture = dir.File("level.svg");
    const std::string series = dir.File("series");
    // Level 1 mid-way: the channel carved, the balls rolling toward the truck.
    const ProcessResult run =
        RunGame({"--level", "1", "--seconds", "7.5", "--script-scene", "MyMainScene",
                 "--touch-script", std::string(GAME_ASSETS_DIR) + "/touch/level01.json",
                 "--snapshot", picture, "--snapshot-every", "2", series});
    // The later checks read files the run writes, so a failed run stops the test here and shows
    // its error output.
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const Document document = Parse(picture);
    ASSERT_TRUE(document) << "well-formed XML";
    EXPECT_GT(Count(document.get(), "//s:polygon[@class='sand']"), 100);
    EXPECT_EQ(Count(document.get(),
                    "//s:polygon[@class='sand' and @data-name!='Sand1' and "
                    "@data-name!='Sand2']"),
              0);
    EXPECT_GE(Count(document.get(), "//s:polygon[@class='outline']"), 2);
    // starts-with takes in both "ball" and "ball active", so this is the total of 12; the next
    // check asks that at least one of them is active.
    EXPECT_EQ(Count(document.get(), "//s:circle[starts-with(@class, 'ball')]"), 12);
    EXPECT_GT(Count(document.get(), "//s:circle[@class='ball active']"), 0);
    // Exactly one polygon per part: a missing piece and one drawn twice both fail, and the part's
    // name is printed with the failure.
    for (const char* part : {"Bed", "SideL", "SideR", "CapL", "CapR"}) {
        EXPECT_EQ(Count(document.get(),
                        std::string("//s:polygon[@class='truck' and @data-name='") + part + "']"),
                  1)
            << part;
    }
    // The class is compared as a whole string, so the funnel's "truck trigger" is separate from
    // the plain "truck" pieces counted above.
    EXPECT_EQ(Count(document.get(), "//s:polygon[@class='truck trigger' and @data-name='Funnel']"),
              1);
    EXPECT_EQ(Count(document.get(), "//s:polygon[starts-with(@class, 'pad')]"), 1);
    EXPECT_EQ(Count(document.get(),
                    "//s:polygon[starts-with(@class, 'collider') and @data-name='KillZone']"),
              1);
    EXPECT_EQ(Count(document.get(), "//s:polygon[@class='camera']"), 1);
    EXPECT_EQ(Count(document.get(), "//s:polyline[@class='stroke']"), 1) << "the drag";
    // A stroke with just a start and an end would need only a short points string; more than 200
    // characters takes a long row of coordinates.
    EXPECT_GT(
        Count(document.get(), "//s:polyline[@class='stroke' and string-length(@points) > 200]"), 0)
        << "followed frame by frame";

    int pictures = 0;
    // Each entry of the folder is counted and parsed, so an extra file in the series would fail
    // the count below as surely as a missing one.
    for (const auto& entry : std::filesystem::directory_iterator(series)) {
        ++pictures;
        EXPECT_TRUE(Parse(entry.path().string())) << entry.path();
    }
    // With a picture every 2 s from 0, the next would fall at 8 s, after the run has ended at 7.5
    // s. Changing --seconds or the interval changes this number.
    EXPECT_EQ(pictures, 4) << "at 0, 2, 4 and 6 s";
    EXPECT_TRUE(std::filesystem::exists(series + "/snapshot-0004.svg"));
}

}  // namespace
}  // namespace apptest
