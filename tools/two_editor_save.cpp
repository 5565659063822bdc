// One editor of a run of two that save the same list at the same moment
// (scripts/two-editors-save.py starts them): the real application and main
// window, offscreen, in a start folder of its own, with every message box
// answered by its default button (as Enter answers it) and the open dialog
// answered with the list. Not a test: a tool for looking at what two
// editors do to one list.
//
//   two_editor_save make <list.cdl>
//       writes a list with the channel "A1" on its one transponder
//   two_editor_save edit <start folder> <list.cdl> <channel>
//       loads the list, adds the channel, prints "ready", waits for a line
//       on standard input, runs Save Channel Data and prints
//       "result saved|unsaved" and one "box <text>" line per message box
//   two_editor_save new <start folder> <list.cdl> <channel>
//       the same for a new list (New File from a template the step writes
//       into the start folder), saved under the name <list.cdl>: its save
//       dialog is answered with it once, then cancelled
//   two_editor_save show <list.cdl>
//       prints the list's channels on its transponder, one a line
//
// Exit code 0 when the step ran, 1 otherwise (with a line on standard error).
#include "cdlbytes.h"
#include "cdlfile.h"
#include "dialogs/filedialog.h"
#include "dialogs/messagebox.h"
#include "imagebuilder.h"
#include "mainfrm.h"
#include "quorvandelix.h"
#include "quorvandelixdoc.h"
#include "servicewalk.h"
#include "slm.h"
#include "smalllist.h"
#include "wrapper.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

int Fail(const std::string& what) {
    std::fprintf(stderr, "two_editor_save: %s\n", what.c_str());
    return 1;
}

// The list every run starts from; its first transponder is where channels
// are added and read.
ImageSpec ListSpec() {
    ImageSpec spec = SmallListSpec(MakeSatellite("Astra", 192, 9750000), 0, {{11000}});
    AddTvServices(spec, 0, {"A1"});
    return spec;
}

int Make(const char* path) {
    if (!BuildImage(ListSpec())) return Fail("the list could not be built");
    int error = 0;
    if (CdlEncodeImageFile(path, g_FlashImage, DB_IMAGE_SIZE, &error) != 0)
        return Fail(std::string("the list was not written: ") + std::strerror(error));
    return 0;
}

int Show(const char* path) {
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly)) return Fail("the list does not open");
    const QByteArray container = file.readAll();
    std::vector<uint8_t> image;
    if (!CdlDecodeBytes(reinterpret_cast<const uint8_t*>(container.constData()),
                        static_cast<std::size_t>(container.size()), image)
             .Passed())
        return Fail("the list does not decode");
    CQuorvandelixDoc document;
    if (document.OpenDatabase(image.data(), image.size()) != 1)
        return Fail("the list is no database");
    for (const std::string& name : ServiceNamesOn(ListSpec().transponders[0]))
        std::printf("%s\n", name.c_str());
    return 0;
}

int Edit(const char* startFolder, const char* list, const char* channel, bool newList) {
    if (!QDir::setCurrent(QFile::decodeName(startFolder))) return Fail("no start folder");
    if (newList) {
        if (!BuildImage(ListSpec())) return Fail("the template could not be built");
        QFile templateFile(QStringLiteral("Default.dat"));
        if (!templateFile.open(QIODevice::WriteOnly) ||
            templateFile.write(reinterpret_cast<const char*>(g_FlashImage), DB_IMAGE_SIZE) !=
                DB_IMAGE_SIZE)
            return Fail("the template was not written");
    }
    CMainFrame::s_nPleaseWaitMs = 1;
    std::vector<platform::MessageBoxCall> boxes;
    platform::SetMessageBoxHook([&boxes](const platform::MessageBoxCall& call) {
        boxes.push_back(call);
        return platform::DefaultAnswer(call.flags);
    });
    // Answered once: a second question (the file is there by now and its
    // replacement was refused) is a cancel, as a user's Escape.
    const QString listPath = QFile::decodeName(list);
    int dialogs = 0;
    platform::SetFileDialogHook(
        [listPath, &dialogs](const platform::FileDialogRequest&) -> std::optional<QString> {
            if (dialogs++ > 0) return std::nullopt;
            return listPath;
        });

    CQuorvandelixApp app;
    if (!app.InitInstance({})) return Fail("the editor did not start");
    CMainFrame* frame = app.GetMainFrame();
    if (newList)
        frame->OnNewFile();
    else
        frame->OnLoadChannelData();
    if (!frame->m_bLoaded) return Fail("the list did not load");
    TpInfo tp = ListSpec().transponders[0];
    SvcHandle handle = SVC_HANDLE_INVALID;
    if (SLM_AddService(&tp, channel, &handle) != 0) return Fail("the channel was not added");
    frame->GetActiveDocument()->SetModifiedFlag(true);
    boxes.clear();
    dialogs = 0;

    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    frame->OnSaveChannelData();
    std::printf("result %s\n", frame->IsListModified() ? "unsaved" : "saved");
    for (const platform::MessageBoxCall& call : boxes) {
        QString text = call.text;
        text.replace(QLatin1Char('\n'), QLatin1String(" / "));
        std::printf("box %s\n", text.toLocal8Bit().constData());
    }
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string step = argc > 1 ? argv[1] : "";
    if (step == "make" && argc == 3) return Make(argv[2]);
    if (step == "show" && argc == 3) return Show(argv[2]);
    if ((step != "edit" && step != "new") || argc != 5)
        return Fail("usage: two_editor_save make <list> | show <list> | "
                    "edit|new <start> <list> <channel>");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    return Edit(argv[2], argv[3], argv[4], step == "new");
}
