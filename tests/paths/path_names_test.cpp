// File names, extensions and the file-type filter match.

#include "fileview/paths/path_names.h"

#include <gtest/gtest.h>

namespace {

TEST(PathNames, FileNameIsTheTextAfterTheLastSlash)
{
    struct Case {
        const char* path;
        const char* name;
    };
    for (const Case& c : {
             Case{"/home/u/pictures/sea.JPG", "sea.JPG"},
             Case{"sea.jpg", "sea.jpg"},
             Case{"/home/u/folder.d/", ""},
             Case{"/", ""},
             Case{"", ""},
         }) {
        EXPECT_EQ(GetFileName(QString::fromUtf8(c.path)), QString::fromUtf8(c.name)) << c.path;
    }
}

TEST(PathNames, ExtensionComesFromTheFileNameOnly)
{
    struct Case {
        const char* path;
        const char* withDot;
        const char* withoutDot;
    };
    for (const Case& c : {
             Case{"/home/u/sea.jpg", ".jpg", "jpg"},
             Case{"/home/u/SEA.TAR.GZ", ".GZ", "GZ"},
             // A dot in a folder name is no extension of the file inside.
             Case{"/home/u/photos.2001/README", "", ""},
             Case{"/home/u/photos.2001/", "", ""},
             Case{"README", "", ""},
             Case{"/home/u/.bashrc", ".bashrc", "bashrc"},
             Case{"/home/u/ends.", ".", ""},
             Case{"/home/u/写真.ＪＰＧ", ".ＪＰＧ", "ＪＰＧ"},
         }) {
        EXPECT_EQ(GetExtension(QString::fromUtf8(c.path), TRUE), QString::fromUtf8(c.withDot)) << c.path;
        EXPECT_EQ(GetExtension(QString::fromUtf8(c.path), FALSE), QString::fromUtf8(c.withoutDot)) << c.path;
    }
}

TEST(PathNames, ExtensionFilterMatch)
{
    struct Case {
        const char* name;
        const char* filter;
        BOOL match;
    };
    for (const Case& c : {
             // An empty filter accepts everything.
             Case{"README", "", TRUE},
             Case{"sea.jpg", "", TRUE},
             // Case is ignored on both sides.
             Case{"sea.jpg", "*.JPG;*.BMP;", TRUE},
             Case{"SEA.JPG", "*.jpg;*.bmp;", TRUE},
             Case{"sea.Bmp", "*.JPG;*.BMP;", TRUE},
             // A longer or shorter extension is another type.
             Case{"sea.jpeg", "*.JPG;*.BMP;", FALSE},
             Case{"sea.pg", "*.JPG;*.BMP;", FALSE},
             // The last pattern needs no closing ";", blanks around are allowed.
             Case{"sea.bmp", "*.JPG; *.BMP", TRUE},
             // The combo text form: a label in front of the patterns.
             Case{"sea.gif", "Pictures (*.JPG;*.GIF;", TRUE},
             Case{"sea.png", "Pictures (*.JPG;*.GIF;", FALSE},
             // A dotless name fits no extension pattern, but "*.*" takes all.
             Case{"README", "*.JPG;*.BMP;", FALSE},
             Case{"README", "*.*", TRUE},
             Case{"README", "*.JPG;*.*;", TRUE},
             Case{"sea.xyz", "*.*", TRUE},
             // The extension is the file name's, not a folder's.
             Case{"/p/photos.jpg/README", "*.JPG;", FALSE},
             Case{"/p/photos.jpg/sea.bmp", "*.JPG;", FALSE},
             Case{"/p/photos/sea.jpg", "*.JPG;", TRUE},
         }) {
        EXPECT_EQ(MatchExtensionFilter(QString::fromUtf8(c.name), QString::fromUtf8(c.filter)), c.match)
            << c.name << " against " << c.filter;
    }
}

} // namespace
