// The add-record key dialog (see TFormAjoutEnreg.h).
#include "ui/qt/TFormAjoutEnreg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/Utf8.h"

namespace kel {

// Key is changed in place, and 0 tells the caller to drop it. The blank returns at once, without
// going through the code filter.
void FiltrerToucheAjoutEnreg(char32_t& Key, bool CarDiese) {
  if (Key == U' ') {
    Key = U'_';
    return;
  }
  KELChaine::CaracteresCodeAutorise(Key, CarDiese, false);
}

// Text made only of blanks counts as empty. A blank typed through the dialog's own filter has
// become "_", so it does enable OK.
bool CodeAjoutEnregValide(const std::string& Texte) { return !Trim(Texte).empty(); }

TFormAjoutEnreg::TFormAjoutEnreg(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormAjoutEnreg");
  setWindowTitle("Ajouter");
  // Replaces the whole set of window flags, leaving a title and a close button. Changing flags
  // hides a visible window, so this belongs before the first showing.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  QFont police("Segoe UI");
  setFont(police);

  Panel2 = new QWidget(this);
  Panel2->setObjectName("Panel2");
  LabelClePrimaire = new QLabel(Panel2);
  LabelClePrimaire->setObjectName("LabelClePrimaire");
  QFont gras = font();
  gras.setBold(true);
  LabelClePrimaire->setFont(gras);
  LabelClePrimaire->setAttribute(Qt::WA_TranslucentBackground);
  MaskEditClePrimaire = new QLineEdit(Panel2);
  MaskEditClePrimaire->setObjectName("MaskEditClePrimaire");
  MaskEditClePrimaire->setFont(gras);
  // The pale yellow of the code fields (colour value 8454143, $0080FFFF: blue 128, green 255, red 255).
  MaskEditClePrimaire->setStyleSheet("QLineEdit { background-color: #FFFF80; }");
  auto* haut = new QVBoxLayout(Panel2);
  haut->addWidget(LabelClePrimaire);
  haut->addWidget(MaskEditClePrimaire);

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  BitBtnOK = new QPushButton("&OK", Panel1);
  BitBtnOK->setObjectName("BitBtnOK");
  BitBtnOK->setDefault(true);
  BitBtnCancel = new QPushButton("A&nnuler", Panel1);
  BitBtnCancel->setObjectName("BitBtnCancel");
  // Dialog buttons are auto-default, so this one would take over Enter when focused; without that,
  // OK remains the default button.
  BitBtnCancel->setAutoDefault(false);
  auto* bas = new QHBoxLayout(Panel1);
  bas->addStretch();
  bas->addWidget(BitBtnOK);
  bas->addWidget(BitBtnCancel);

  auto* principal = new QVBoxLayout(this);
  principal->addWidget(Panel2, 1);
  principal->addWidget(Panel1);

  connect(BitBtnOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  // Closes with 2, which is neither QDialog::Accepted (1) nor QDialog::Rejected (0): a caller
  // should compare with Accepted.
  connect(BitBtnCancel, &QPushButton::clicked, this, [this] { done(2); });
  connect(MaskEditClePrimaire, &QLineEdit::textChanged, this, [this] { MaskEditClePrimaireChange(); });
  MaskEditClePrimaire->installEventFilter(this);
  // The field is still empty and has sent no change signal, so this call gives OK its initial
  // disabled state.
  MaskEditClePrimaireChange();
  ApresCreation();
}

std::string TFormAjoutEnreg::CodeSaisi() const { return Trim(MaskEditClePrimaire->text().toStdString()); }

void TFormAjoutEnreg::MaskEditClePrimaireChange() {
  BitBtnOK->setEnabled(CodeAjoutEnregValide(MaskEditClePrimaire->text().toStdString()));
}

// Key is a local copy, which the handler may replace or set to 0. SurTouche takes the place of the
// standard filter entirely, so FCarDiese has no effect when it is set.
bool TFormAjoutEnreg::MaskEditClePrimaireKeyPress(char32_t Key) {
  if (SurTouche)
    SurTouche(Key);
  else
    FiltrerToucheAjoutEnreg(Key, FCarDiese);
  if (Key == 0) return false;
  if (Key != 8 && CharCase != ecNormal) {
    const QString lettre = QString::fromStdString(utf8::Encoder(Key));
    const std::u32string u = (CharCase == ecUpperCase ? lettre.toUpper() : lettre.toLower()).toStdU32String();
    // A case change can yield several characters, such as "ß" giving "SS"; the key is then kept as
    // it was.
    if (u.size() == 1) Key = u[0];
  }
  if (Key == 8) {
    MaskEditClePrimaire->backspace();
  } else {
    // insert replaces any selection, so the first key typed after opening overwrites the proposed
    // code, which showEvent selected.
    MaskEditClePrimaire->insert(QString::fromStdString(utf8::Encoder(Key)));
  }
  return true;
}

void TFormAjoutEnreg::showEvent(QShowEvent* Event) {
  TFicheMacro::showEvent(Event);
  // The proposed code is put in directly, without passing through the key filter.
  MaskEditClePrimaire->setText(QString::fromStdString(FCode));
  MaskEditClePrimaire->setFocus();
  MaskEditClePrimaire->selectAll();
  MaskEditClePrimaireChange();
}

bool TFormAjoutEnreg::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == MaskEditClePrimaire && Event->type() == QEvent::KeyPress) {
    auto* touche = static_cast<QKeyEvent*>(Event);
    const QString texte = touche->text();
    // Keys without a character (arrows, Enter, Escape) keep their ordinary work.
    if (touche->key() == Qt::Key_Backspace) {
      // Backspace is sent through the same path as characters, so that SurTouche sees it too and
      // can refuse it.
      MaskEditClePrimaireKeyPress(8);
      return true;
    }
    // Ctrl combinations are left to the edit, so its own shortcuts such as copy keep working.
    if (texte.isEmpty() || !texte.at(0).isPrint() || (touche->modifiers() & Qt::ControlModifier)) return false;
    const std::u32string u = texte.toStdU32String();
    for (char32_t c : u) MaskEditClePrimaireKeyPress(c);
    // The event stops here even when the key was refused; otherwise the edit would insert the raw
    // character itself.
    return true;
  }
  return TFicheMacro::eventFilter(Objet, Event);
}

}  // namespace kel
