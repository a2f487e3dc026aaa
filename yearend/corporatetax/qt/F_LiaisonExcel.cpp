// The spreadsheet link window (see F_LiaisonExcel.h).
#include "yearend/corporatetax/qt/F_LiaisonExcel.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QShowEvent>

#include <filesystem>

#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "reports/ApplicationExcel.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/corporatetax/results/LiaisonClasseurExcel.h"

namespace kel {

// Builds the spreadsheet link window and drives it from the choice of a workbook to the link
// itself. AfficherFeuille connects first and shows the window only on success; the first showEvent
// then fills both lists and sets the default choices. Lier turns the current choices into one
// workbook path, copying the file first when asked, and hands it to LierClasseurExcel. Excel, a
// pointer that this code neither creates nor deletes, has to be set before AfficherFeuille, and
// OleConnexion tells DeconnecterExcel whether there is a connection to close.
TFormLiaisonExcel::TFormLiaisonExcel(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormLiaisonExcel");
  setWindowTitle(QString::fromUtf8("Liaison avec Excel"));
  auto* g = new QGridLayout(this);
  CheckBoxOuvreClasseur = new QCheckBox(QString::fromUtf8("Ouverture d'un classeur"), this);
  CheckBoxOuvreClasseur->setObjectName("CheckBoxOuvreClasseur");
  RadioButtonDossier = new QRadioButton(QString::fromUtf8("Classeurs du dossier :"), this);
  RadioButtonDossier->setObjectName("RadioButtonDossier");
  ComboBoxFichierExcelDossier = new QComboBox(this);
  ComboBoxFichierExcelDossier->setObjectName("ComboBoxFichierExcelDossier");
  RadioButtonAutre = new QRadioButton(QString::fromUtf8("Classeurs récents :"), this);
  RadioButtonAutre->setObjectName("RadioButtonAutre");
  ComboBoxFichierExcelAutre = new QComboBox(this);
  ComboBoxFichierExcelAutre->setObjectName("ComboBoxFichierExcelAutre");
  ComboBoxFichierExcelAutre->setEditable(true);
  XPBitBtnOuvrirFeuilleAutre = new QPushButton("...", this);
  XPBitBtnOuvrirFeuilleAutre->setObjectName("XPBitBtnOuvrirFeuilleAutre");
  CheckBoxCopierDansDossier = new QCheckBox(QString::fromUtf8("Copier le fichier dans le répertoire du dossier"), this);
  CheckBoxCopierDansDossier->setObjectName("CheckBoxCopierDansDossier");
  EditNouveauNom = new QLineEdit(this);
  EditNouveauNom->setObjectName("EditNouveauNom");
  ButtonOk = new QPushButton(QString::fromUtf8("&OK"), this);
  ButtonOk->setObjectName("ButtonOk");
  ButtonOk->setDefault(true);
  ButtonFermer = new QPushButton(QString::fromUtf8("&Fermer"), this);
  ButtonFermer->setObjectName("ButtonFermer");
  g->addWidget(CheckBoxOuvreClasseur, 0, 0, 1, 3);
  g->addWidget(RadioButtonDossier, 1, 0);
  g->addWidget(ComboBoxFichierExcelDossier, 1, 1, 1, 2);
  g->addWidget(RadioButtonAutre, 2, 0);
  g->addWidget(ComboBoxFichierExcelAutre, 2, 1);
  g->addWidget(XPBitBtnOuvrirFeuilleAutre, 2, 2);
  g->addWidget(CheckBoxCopierDansDossier, 3, 0, 1, 3);
  g->addWidget(new QLabel(QString::fromUtf8("Nouveau nom du classeur"), this), 4, 0);
  g->addWidget(EditNouveauNom, 4, 1, 1, 2);
  g->addWidget(ButtonOk, 5, 1);
  g->addWidget(ButtonFermer, 5, 2);
  connect(CheckBoxOuvreClasseur, &QCheckBox::clicked, this, [this] { OuvreClasseurClick(); });
  connect(CheckBoxCopierDansDossier, &QCheckBox::clicked, this, [this] { CopierDansDossierClick(); });
  // The proposed name derives from the text of this combo, so each edit recomputes it while the
  // copy box is ticked.
  connect(ComboBoxFichierExcelAutre, &QComboBox::editTextChanged, this, [this] { CopierDansDossierClick(); });
  connect(XPBitBtnOuvrirFeuilleAutre, &QPushButton::clicked, this, [this] {
    RadioButtonAutre->setChecked(true);
    const QString f = QFileDialog::getOpenFileName(this, QString(), QString(), QString::fromUtf8("Fichier Excel (*.xls *.xlsx);;Tous Fichier (*.*)"));
    if (!f.isEmpty()) ComboBoxFichierExcelAutre->setEditText(f);
    // Called explicitly as well, because setEditText emits no change signal when the chosen path
    // equals the text already there.
    CopierDansDossierClick();
  });
  connect(ButtonOk, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Lier(); }); });
  connect(ButtonFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // The close query is used only as a hook to drop the connection; its bool is left untouched, so
  // closing is not refused here.
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) { DeconnecterExcel(); };
}

// The combo is a child widget, destroyed by the QWidget base destructor once this class's own part
// is gone. Cutting its signals here keeps a late text change from running the lambda on a
// half-destroyed window.
TFormLiaisonExcel::~TFormLiaisonExcel() { disconnect(ComboBoxFichierExcelAutre, nullptr, this, nullptr); }

bool TFormLiaisonExcel::ConnecterExcel() {
  // Reset before the attempt, so that a failed reconnection cannot leave the flag of an earlier
  // success. A null Excel and an exception from Connect both end in the same warning and a false
  // result.
  OleConnexion = false;
  if (Excel != nullptr) {
    try {
      Excel->Connect();
      OleConnexion = true;
    } catch (const std::exception&) {
    }
  }
  if (!OleConnexion) KelMessageDlg::Afficher("Impossible d'établir la liaison avec Excel !", mtWarning, mbOKSeul);
  return OleConnexion;
}

void TFormLiaisonExcel::DeconnecterExcel() {
  // Disconnect runs only after a successful Connect, and clearing the flag makes a second call
  // harmless.
  if (OleConnexion && Excel != nullptr) Excel->Disconnect();
  OleConnexion = false;
}

void TFormLiaisonExcel::AfficherFeuille() {
  if (!ConnecterExcel()) return;
  ExecuterModal(*this);
}

void TFormLiaisonExcel::ChargerListesClasseurs() {
  // The accounting folder wins whenever aCompta is among the current applications; otherwise the
  // payroll folder is used. Lier reads RepertoireDossier later, both to find a listed workbook and
  // as the target of the copy.
  RepertoireDossier = AppliEnCours().count(aCompta) ? RepDossierCompta() : RepDossierPaie();
  ComboBoxFichierExcelDossier->clear();
  std::error_code e;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& f : std::filesystem::directory_iterator(RepertoireDossier, e)) {
    const std::string nom = f.path().filename().string();
    const std::string ext = UpperCase(f.path().extension().string());
    // A prefix test on the upper-cased extension: "Bilan.xlsx" gives ".XLSX" and is kept, as are
    // ".xls" and ".xlsm", while "Bilan.csv" is left out.
    if (ext.rfind(".XLS", 0) == 0) ComboBoxFichierExcelDossier->addItem(QString::fromStdString(nom));
  }
  // Index -1 means no selection, the only valid index for an empty list.
  ComboBoxFichierExcelDossier->setCurrentIndex(ComboBoxFichierExcelDossier->count() > 0 ? 0 : -1);
  ComboBoxFichierExcelAutre->clear();
  if (Excel != nullptr)
    for (const std::string& r : Excel->ClasseursRecents()) ComboBoxFichierExcelAutre->addItem(QString::fromStdString(r));
  ComboBoxFichierExcelAutre->setCurrentIndex(ComboBoxFichierExcelAutre->count() > 0 ? 0 : -1);
}

void TFormLiaisonExcel::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  // Later showings skip the set-up, so the lists and choices are kept when the window is hidden
  // and shown again.
  if (FInitialise) return;
  FInitialise = true;
  ChargerListesClasseurs();
  CheckBoxOuvreClasseur->setChecked(true);
  RadioButtonDossier->setChecked(true);
  CheckBoxCopierDansDossier->setChecked(false);
  // setChecked does not emit clicked, so the state of the name field has to be brought in line by
  // hand.
  CopierDansDossierClick();
}

void TFormLiaisonExcel::OuvreClasseurClick() {
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxFichierExcelDossier, ComboBoxFichierExcelAutre, XPBitBtnOuvrirFeuilleAutre,
                                                     RadioButtonDossier, RadioButtonAutre, CheckBoxCopierDansDossier, EditNouveauNom})
    w->setEnabled(!w->isEnabled());
  // A list that is enabled after the click goes back to its first entry; a disabled or empty one
  // keeps its index.
  for (QComboBox* c : {ComboBoxFichierExcelDossier, ComboBoxFichierExcelAutre})
    if (c->isEnabled() && c->count() > 0) c->setCurrentIndex(0);
}

void TFormLiaisonExcel::CopierDansDossierClick() {
  const bool copie = CheckBoxCopierDansDossier->isChecked();
  EditNouveauNom->setEnabled(copie);
  QPalette p = EditNouveauNom->palette();
  // The grey background is set by hand to match the disabled state, and the window's own base
  // colour is put back when the copy is ticked.
  p.setColor(QPalette::Base, copie ? palette().color(QPalette::Base) : QColor(Qt::lightGray));
  EditNouveauNom->setPalette(p);
  if (!copie) {
    EditNouveauNom->clear();
    return;
  }
  // Proposes the file name without folder or last extension: "compta/Bilan.xlsx" gives "Bilan". It
  // replaces whatever name was typed before.
  EditNouveauNom->setText(QString::fromStdString(std::filesystem::path(ComboBoxFichierExcelAutre->currentText().toStdString()).stem().string()));
  EditNouveauNom->setFocus();
}

void TFormLiaisonExcel::Lier() {
  TLiaisonClasseurExcel l;
  // When the box is unticked, l keeps its default Classeur and no file is checked or copied.
  if (CheckBoxOuvreClasseur->isChecked()) {
    std::string fichier;
    if (RadioButtonDossier->isChecked()) {
      fichier = (std::filesystem::path(RepertoireDossier) / ComboBoxFichierExcelDossier->currentText().toStdString()).string();
    } else {
      const std::string texte = ComboBoxFichierExcelAutre->currentText().toStdString();
      KELLog::Signaler("Liaison Excel : classeur " + texte);
      fichier = CheminClasseurRecent(texte);
    }
    // Tested before any copy, so a missing source stops here with the window still open and
    // nothing written.
    if (!KELFichier::Existe(fichier)) {
      KelMessageDlg::Afficher(MessageClasseurIntrouvable(fichier), mtWarning, mbOKSeul);
      return;
    }
    std::string cible;
    // The copy applies only to a workbook from the recent list. When CibleCopieClasseur returns
    // false, nothing is copied and the original file is linked where it stands.
    if (RadioButtonAutre->isChecked() && CheckBoxCopierDansDossier->isChecked() &&
        CibleCopieClasseur(fichier, RepertoireDossier, EditNouveauNom->text().toStdString(), cible)) {
      // Any answer other than Yes gives up the whole link, not just the copy.
      if (KELFichier::Existe(cible) &&
          KelMessageDlg::Afficher("Un fichier du même nom existe déjà, voulez-vous l'écraser ?", mtWarning,
                                  (1u << mbYes) | (1u << mbNo)) != mrYes)
        return;
      std::error_code e;
      // overwrite_existing is needed because the user may just have agreed to replace the target;
      // without it copy_file reports an error for an existing file. The error code turns a failure
      // into the message below.
      std::filesystem::copy_file(fichier, cible, std::filesystem::copy_options::overwrite_existing, e);
      if (e) {
        KelMessageDlg::Afficher("Impossible de copier le fichier original dans le répertoire du dossier! \r\n\"" + fichier +
                                    "\" vers \"" + cible + "\".",
                                mtWarning, mbOKSeul);
        return;
      }
      // From here on the copy is the workbook that gets linked, and the original stays as it was.
      fichier = cible;
    }
    l.Classeur = fichier;
  }
  if (Excel == nullptr) return;
  LierClasseurExcel(*Excel, l);
  // Lists a freshly copied workbook too. Reloading also puts both combos back on their first
  // entry.
  ChargerListesClasseurs();
}

}  // namespace kel
