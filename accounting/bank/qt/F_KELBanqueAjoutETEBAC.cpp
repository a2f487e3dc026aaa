// The CFONB file window (see F_KELBanqueAjoutETEBAC.h).
#include "accounting/bank/qt/F_KELBanqueAjoutETEBAC.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <filesystem>

#include "accounting/bank/AjoutETEBAC.h"
#include "accounting/bank/D_KELBank.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "accounting/bank/qt/OutilsBanqueQt.h"

namespace kel {

namespace {

// The constructor reads the last folder under this key and Valider writes it back, so both must
// keep using the same key and value name.
constexpr const char* CleImport = "Software\\VELTA-ROMIS\\Import\\ETEBAC";

// Decides whether the choice of statements is imposed. Preparer and Valider both test it, so that
// a firm's setting is neither read nor written for such a user.
bool AccesEntreprise() { return ConnexionCollaborateur().AccesClientComptaEntWeb(); }

// The firm's last choice; EGestion without its settings row.
int32_t ChoixCabinet() {
  // Throws EGestion when the firm has no settings row, which Valider also relies on before its
  // UPDATE.
  auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CAB_CHOIX_ETEBAC FROM CABINET_PARAMETRE WHERE CAB_CODE = :CAB", false);
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->Open();
  q->First();
  if (q->Eof()) throw EGestion("Le cabinet n'existe pas");
  return q->FieldByName("CAB_CHOIX_ETEBAC").AsInteger();
}

// D is meaningful only when the result is true.
bool DateValide(const QString& Texte, TDateTime& D) { return TryStrToDate(Texte.toStdString(), D); }

}  // namespace

// The signals are connected after the controls are filled, so filling the combo box does not run
// the visibility handler; Preparer sets the first state.
TFormKELBanqueAjoutETEBAC::TFormKELBanqueAjoutETEBAC(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormKELBanqueAjoutETEBAC");
  setWindowTitle("Ajouter un fichier au format interbancaire (CFONB)");
  RepertoireFichier = KELRegistre::Lire(HKEY_CURRENT_USER, CleImport, "FicEtebac");
  // With no folder remembered yet, the file dialog starts on the desktop.
  if (RepertoireFichier.empty()) RepertoireFichier = KELChemin::CheminBureau();
  ListBoxNomFic = new QListWidget(this);
  BitBtnChercheCli = new QPushButton("...", this);
  ComboBoxChoixReprise = new QComboBox(this);
  // The order of these entries is a contract: the index is stored in the firm's settings, cast to
  // TTypeRecup for the import, and compared with 2 and 3 in this window.
  ComboBoxChoixReprise->addItems({"Reprendre tous les relevés.", "Reprendre les relevés des dossiers identifiés.",
                                  "Reprendre les relevés du dossier en cours.",
                                  "Reprendre les relevés du dossier en cours dans une fourchette de dates."});
  GroupBoxFourchetteDate = new QGroupBox("Fourchette de date", this);
  auto* gd = new QGridLayout(GroupBoxFourchetteDate);
  MaskEditDebPer = new QLineEdit(GroupBoxFourchetteDate);
  MaskEditFinPer = new QLineEdit(GroupBoxFourchetteDate);
  for (QLineEdit* e : {MaskEditDebPer, MaskEditFinPer}) {
    e->setInputMask("99/99/9999;_");
    e->setText("00/00/0000");
    // The window sees the edits' FocusOut only through this filter.
    e->installEventFilter(this);
  }
  gd->addWidget(new QLabel("Date début", GroupBoxFourchetteDate), 0, 0);
  gd->addWidget(MaskEditDebPer, 0, 1);
  gd->addWidget(new QLabel("Date fin", GroupBoxFourchetteDate), 1, 0);
  gd->addWidget(MaskEditFinPer, 1, 1);
  CheckBoxComplement = new QCheckBox("Intégration des lignes au relevé déjà existant", this);
  CheckBoxScinderRel = new QCheckBox("Scinder les relevés par mois", this);
  auto* f = new QHBoxLayout;
  f->addWidget(ListBoxNomFic);
  f->addWidget(BitBtnChercheCli);
  auto* b = RangeeBoutons(this, "&OK", "&Annuler", BitBtnOK, BitBtnAnnuler);
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel("Sélection des fichiers à intégrer", this));
  v->addLayout(f);
  v->addWidget(ComboBoxChoixReprise);
  v->addWidget(GroupBoxFourchetteDate);
  v->addWidget(CheckBoxComplement);
  v->addWidget(CheckBoxScinderRel);
  v->addLayout(b);
  connect(ComboBoxChoixReprise, &QComboBox::currentIndexChanged, this,
          [this](int i) { GroupBoxFourchetteDate->setVisible(i == 3); });
  // Adding to an existing statement and splitting by month exclude each other. Ticking this box
  // unticks and disables the other; unticking it enables the other again but does not restore its
  // tick.
  connect(CheckBoxComplement, &QCheckBox::toggled, this, [this](bool Coche) {
    if (Coche) CheckBoxScinderRel->setChecked(false);
    CheckBoxScinderRel->setEnabled(!Coche);
  });
  connect(BitBtnChercheCli, &QPushButton::clicked, this, [this] {
    const QStringList l = QFileDialog::getOpenFileNames(this, windowTitle(), QString::fromStdString(RepertoireFichier), "*.*");
    // A cancelled dialog keeps the files already listed.
    if (l.isEmpty()) return;
    TStringList fichiers;
    for (const QString& s : l) fichiers.push_back(s.toStdString());
    ChoisirFichiers(fichiers);
  });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    // A refused entry leaves the window open with what the user typed.
    if (Valider()) done(mrOk);
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Checks a date when its edit loses the focus. The order of the two dates is tested only on
// leaving the end date, so a start date moved past the end is caught later by Valider. Equal dates
// pass.
bool TFormKELBanqueAjoutETEBAC::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::FocusOut && !FControleDate && (Objet == MaskEditDebPer || Objet == MaskEditFinPer)) {
    auto* edit = static_cast<QLineEdit*>(Objet);
    TDateTime d = 0, debut = 0;
    const char* refus = nullptr;
    if (!DateValide(edit->text(), d))
      refus = "Date incorrecte !";
    else if (edit == MaskEditFinPer && DateValide(MaskEditDebPer->text(), debut) && debut > d)
      refus = "Date incorrecte, la date de fin doit être supérieure à la date de début !";
    if (refus) {
      // The message takes the focus away too: one check at a time.
      FControleDate = true;
      AfficherMessage(refus, mtWarning, mbOKSeul);
      // Done while the flag is still set: if the user tabbed from the start to the end date,
      // returning the focus makes the end edit lose it, which would otherwise start a second
      // check.
      edit->setFocus();
      FControleDate = false;
    }
  }
  // The event is passed on, so the edit still handles its own loss of focus.
  return TKELForm::eventFilter(Objet, Event);
}

void TFormKELBanqueAjoutETEBAC::showEvent(QShowEvent* Event) {
  // Empties the file list and resets the choice at the showing, so files given to ChoisirFichiers
  // beforehand are lost.
  Preparer();
  TKELForm::showEvent(Event);
}

void TFormKELBanqueAjoutETEBAC::Preparer() {
  ListBoxNomFic->clear();
  if (AccesEntreprise()) {
    ComboBoxChoixReprise->setCurrentIndex(2);
    ComboBoxChoixReprise->setEnabled(false);
  } else {
    const int32_t choix = ChoixCabinet();
    // A stored value outside the four entries falls back to the first: 3 is kept, 7 or -1 gives 0.
    ComboBoxChoixReprise->setCurrentIndex(choix >= 0 && choix <= 3 ? choix : 0);
  }
  // Needed besides the signal, which Qt sends only when the index changes: a stored 0 on a new
  // window changes nothing, and the date box would stay visible.
  GroupBoxFourchetteDate->setVisible(ComboBoxChoixReprise->currentIndex() == 3);
}

void TFormKELBanqueAjoutETEBAC::ChoisirFichiers(const TStringList& Fichiers) {
  // A new choice replaces the previous files instead of adding to them.
  ListBoxNomFic->clear();
  for (const std::string& f : Fichiers) ListBoxNomFic->addItem(QString::fromStdString(f));
}

bool TFormKELBanqueAjoutETEBAC::Valider() {
  if (ListBoxNomFic->count() == 0) {
    AfficherMessage("Aucun fichier sélectionné !", mtWarning, mbOKSeul);
    return false;
  }
  const int choix = ComboBoxChoixReprise->currentIndex();
  TDateTime debut = 0, fin = 0;
  // For the other choices the dates are not read and reach the import as 0.
  if (choix == 3) {
    if (!DateValide(MaskEditDebPer->text(), debut) || !DateValide(MaskEditFinPer->text(), fin)) {
      AfficherMessage("Date incorrecte !", mtWarning, mbOKSeul);
      return false;
    }
    if (debut > fin) {
      AfficherMessage("Date incorrecte, la date de fin doit être supérieure à la date de début !", mtWarning, mbOKSeul);
      return false;
    }
  }
  TDataModuleKELBank& m = DataModuleKELBank();
  m.RafraichirTableKELBanqueCommune();
  TStringList fichiers;
  for (int i = 0; i < ListBoxNomFic->count(); ++i) fichiers.push_back(ListBoxNomFic->item(i)->text().toStdString());
  // Only the first file's folder is kept. It is written before the import, so it is remembered
  // even if the import fails.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleImport, "FicEtebac", std::filesystem::path(fichiers[0]).parent_path().string());
  // Emptied first, so that the test after the import sees this run's errors only.
  m.FormIntErreurs().Liste().Vider();
  TAttente attente;
  // The lambda captures local variables by reference, so it must not run once Valider has
  // returned.
  attente.SurTraitement = [&](TAttente* Sender) {
    IntegrerFichiersCFONB(fichiers, CheckBoxComplement->isChecked(), static_cast<TTypeRecup>(choix),
                          CheckBoxScinderRel->isChecked() && CheckBoxScinderRel->isEnabled(), debut, fin, Sender);
  };
  attente.Executer();
  m.RafraichirQueryKEL_BANQUE_Dossier();
  if (!m.FormIntErreurs().Liste().EstVide()) {
    TFormIntErreurs& erreurs = m.FormIntErreurs();
    // The list is shared by the bank windows: its print title is this run's only.
    struct TTitre {
      TFormIntErreurs& E;
      // A destructor clears the title even if the modal display throws.
      ~TTitre() { E.TitreImpression.clear(); }
    } titre{erreurs};
    erreurs.Caption = "Erreurs constatées dans les fichiers ";
    erreurs.TitreImpression = "Erreurs constatées dans les fichiers";
    erreurs.AfficherModal();
  }
  AfficherMessage("Intégration terminée !", mtInformation, mbOKSeul);
  if (!AccesEntreprise()) {
    // Called for its exception, not its result: without a settings row the UPDATE would change
    // nothing and say nothing.
    ChoixCabinet();
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", "UPDATE CABINET_PARAMETRE SET CAB_CHOIX_ETEBAC = :CHOIX WHERE CAB_CODE = :CAB", false);
    // Saved only after the import has run; Preparer offers it at the next showing.
    q->ParamByName("CHOIX").SetAsInteger(choix);
    q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
    q->ExecSQL();
  }
  return true;
}

}  // namespace kel
