// The page-count dialogs of the 1447 declarations (see F_CET_Edition1447.h).
#include "yearend/cet/qt/F_CET_Edition1447.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/cet/Declarations1447CFE.h"

namespace kel {

namespace {

QString U(const char* Texte) { return QString::fromUtf8(Texte); }

// Text that TryStrToInt refuses, an empty edit for instance, counts as 0 rather than raising an
// error.
int Entier(const QLineEdit* E) {
  int32_t n = 0;
  return TryStrToInt(E->text().toStdString(), n) ? n : 0;
}

}  // namespace

// Every Type other than 'M' gets the 1447-C texts and object names. EditNbrPage1519D stays null in
// that case, and the other methods test that pointer, not Type, to know whether the article count
// exists.
TFormCET_Edition1447::TFormCET_Edition1447(char Type_, QWidget* Parent) : TFicheBDD(Parent), Type(Type_), EditNbrPage1519D(nullptr) {
  setObjectName(Type == 'M' ? "FormCET_Edition1447M" : "FormCET_Edition1447C");
  setWindowTitle(U(Type == 'M' ? "Paramétrage édition 1447M" : "Paramétrage édition 1447C"));
  auto* principal = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  // One validator, owned by the dialog, serves both edits. Its pattern accepts an empty text and
  // sets no length limit, so the count itself still has to be judged by ControlerBiens and
  // ControlerArticles.
  const auto chiffres = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
  EditNbrBiens = new QLineEdit(this);
  EditNbrBiens->setObjectName(Type == 'M' ? "EditNbrPage1447M2" : "EditNbrPage1447C3");
  EditNbrBiens->setValidator(chiffres);
  f->addRow(U(Type == 'M' ? "Nombre de biens passibles d'une taxe fonçière" : "Nombre de biens passibles d'une taxe foncière"), EditNbrBiens);
  if (Type == 'M') {
    EditNbrPage1519D = new QLineEdit(this);
    EditNbrPage1519D->setObjectName("EditNbrPage1519D");
    EditNbrPage1519D->setValidator(chiffres);
    f->addRow(U("Nombre de pages pour l'article 1519-D"), EditNbrPage1519D);
  }
  principal->addLayout(f);
  auto* boutons = new QHBoxLayout;
  BitBtnOk = new QPushButton(U("&Ok"), this);
  BitBtnOk->setObjectName("BitBtnOk");
  BitBtnOk->setDefault(true);
  BitBtnAnnuler = new QPushButton(U("&Annuler"), this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  boutons->addWidget(BitBtnOk);
  boutons->addWidget(BitBtnAnnuler);
  principal->addLayout(boutons);
  // A count is checked when its edit is left; Enter, which keeps the focus in it, leaves the check to "&Ok",
  // the default button it presses, so that a refused count is said once.
  connect(EditNbrBiens, &QLineEdit::editingFinished, this, [this] {
    if (!EditNbrBiens->hasFocus()) ExecuterActionFenetre([this] { ControlerBiens(); });
  });
  if (EditNbrPage1519D)
    connect(EditNbrPage1519D, &QLineEdit::editingFinished, this, [this] {
      if (!EditNbrPage1519D->hasFocus()) ExecuterActionFenetre([this] { ControlerArticles(); });
    });
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnOkClick(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] {
    // Cancelling a 1447-M leaves both counts at 0 for the caller to read, while cancelling a
    // 1447-C leaves FNbrBiens as it was.
    if (Type == 'M') FNbrBiens = FNbrArticles = 0;
    done(mrCancel);
  });
}

void TFormCET_Edition1447::FormShow() {
  const int32_t biens = LireNbPages1447(Type == 'M' ? "NB_PAGE_1447M2" : "NB_PAGE_1447C3");
  // A stored count of 0 or less is treated as not remembered, and the field's own value is shown
  // instead, which is 1 in a new dialog.
  EditNbrBiens->setText(QString::number(biens > 0 ? biens : FNbrBiens));
  if (EditNbrPage1519D) {
    const int32_t articles = LireNbPages1447("NB_PAGE_1447M4");
    EditNbrPage1519D->setText(QString::number(articles > 0 ? articles : FNbrArticles));
  }
  Continuer = true;
}

// An empty message from the rule means the count is accepted. This method only ever clears
// Continuer, so a caller that wants a verdict must set it to true beforehand, as BitBtnOkClick
// does.
void TFormCET_Edition1447::ControlerBiens() {
  const std::string m = ControlerNbBiens1447(EditNbrBiens->text().toStdString());
  if (m.empty()) return;
  KelMessageDlg::Afficher(m, mtWarning, mbOKSeul);
  EditNbrBiens->setFocus();
  Continuer = false;
}

void TFormCET_Edition1447::ControlerArticles() {
  if (!EditNbrPage1519D) return;
  const std::string m = ControlerNbPages1519D(EditNbrPage1519D->text().toStdString());
  if (m.empty()) return;
  KelMessageDlg::Afficher(m, mtWarning, mbOKSeul);
  EditNbrPage1519D->setFocus();
  Continuer = false;
}

// Continuer carries the verdict of the two checks. It is raised first because an earlier refusal,
// on leaving an edit, may have left it false. The article check runs only if the property count
// passed, so one click gives at most one warning and the focus stays on the first refused edit.
void TFormCET_Edition1447::BitBtnOkClick() {
  Continuer = true;
  ControlerBiens();
  if (Continuer) ControlerArticles();
  if (!Continuer) {
    Continuer = true;
    return;
  }
  FNbrBiens = Entier(EditNbrBiens);
  // The 1447-C has no article edit and stores 1 for it.
  FNbrArticles = EditNbrPage1519D ? Entier(EditNbrPage1519D) : 1;
  // The counts are stored before the dialog closes, and only once both checks have passed.
  EnregistrerNbPages1447(Type, FNbrBiens, FNbrArticles);
  done(mrOk);
}

}  // namespace kel
