#pragma once
// The toolkit's own texts (file dialogs, buttons of message boxes, names of keys in short
// cuts) in German, as every text of the program is, whatever language the desktop uses.

class QCoreApplication;

namespace rastrix::ui {

// Loads the toolkit's German translation from its installed translations and installs it in
// app. Returns false when it is not installed; the toolkit then keeps its English texts.
bool installGermanToolkitTexts(QCoreApplication& app);

}  // namespace rastrix::ui
