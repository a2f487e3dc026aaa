// "Enregistrement des fichiers de relances" (see F_EnregRelance.h).
#include "accounting/ledgers/reminders/qt/F_EnregRelance.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>
#include <set>
#include <utility>

#include "accounting/ledgers/reminders/GEDRelance.h"
#include "accounting/ledgers/reminders/Relances.h"
#include "accounting/ledgers/reminders/qt/AttenteRelance.h"
#include "accounting/ledgers/reminders/qt/F_RecapRelance.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "platformlink/U_PlanClassement.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/FormIntErreurs.h"

namespace kel {

namespace {

// Turns the ticked accounts of the recap window into one PDF letter each, saved in a folder, filed
// in the document store, or both. AfficherFeuille resets the choices and opens the window; Generer
// checks them, settles the store node and runs Enregistrer behind a waiting window. Enregistrer
// reads the accounts from TMP_RELANCE and borrows the recap window's own letters object, narrowing
// its filter to one account at a time and putting it back at the end. The notes written on the way
// are linked to their filed documents by LierDocumentsAuxNotes just before the report is shown.
const char* const CleRelance = "Software\\VELTA-ROMIS\\Relance\\sauvegarde relance";

// Loads the key afresh at each call, so a reader sees what the last closing of the window saved. A
// caller that changes a value must call Enregistrer on its own copy.
TRegistre RegistreRelance() {
  TRegistre r;
  r.SetChemin(CleRelance);
  r.Charger();
  return r;
}

}  // namespace

// Recap is held by reference and must outlive this window: its letters, parameters and store
// factory are used during the run.
TFormEnregRelance::TFormEnregRelance(TFormRecapRelance& Recap, QWidget* Parent) : QDialog(Parent), FRecap(Recap) {
  setObjectName("FormEnregRelance");
  setWindowTitle("Enregistrement des fichiers de relances");
  // Both this display and DossierCabinet below are plain function members, so a caller may replace
  // them before opening the window.
  AfficherCompteRendu = [](const std::vector<std::string>& Lignes) {
    TFormIntErreurs f;
    for (const std::string& l : Lignes) f.Liste().Ajouter(l);
    f.AfficherModal();
  };
  DossierCabinet = [] { return CodeDossierCabinet() == CodeDossierEnCours() && !DataModuleBDDCommun().ModeAccesClient(); };
  CheckBoxGed = new QCheckBox("Enregistrer les relances dans la GED");
  RadioGroupGed = new QWidget;
  RadioButtonAutomatique = new QRadioButton("Automatique");
  RadioButtonManuel = new QRadioButton("Manuel");
  // Set once here and not in AfficherFeuille: a switch to "Manuel" is kept when the same window
  // object is opened again.
  RadioButtonAutomatique->setChecked(true);
  {
    auto* r = new QHBoxLayout(RadioGroupGed);
    r->addWidget(RadioButtonAutomatique), r->addWidget(RadioButtonManuel), r->addStretch();
  }
  ContexteGed = new QLabel("?");
  ContexteGed->setToolTip(
      "Pour les dossiers cabinet, les PDF des différents Tiers relancés seront archivés dans la GED de chaque dossier client. \r\n"
      "Attention, seuls les dossiers avec le genre client seront archivés en GED.");
  CheckBoxRepertoire = new QCheckBox("Enregistrer les relances dans le répertoire :");
  EditCheminRepertoire = new QLineEdit;
  BitBtnChoixRepertoire = new QPushButton("...");
  BitBtnGenerer = new QPushButton("&Générer");
  BitBtnAnnuler = new QPushButton("&Annuler");
  auto* groupe = new QGridLayout;
  groupe->addWidget(new QLabel("Chemin d'accès au répertoire : "), 0, 0, 1, 2);
  groupe->addWidget(EditCheminRepertoire, 1, 0), groupe->addWidget(BitBtnChoixRepertoire, 1, 1);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch(), boutons->addWidget(BitBtnGenerer), boutons->addWidget(BitBtnAnnuler);
  auto* ged = new QHBoxLayout;
  ged->addWidget(CheckBoxGed), ged->addWidget(ContexteGed), ged->addStretch();
  auto* page = new QVBoxLayout(this);
  page->addLayout(ged), page->addWidget(RadioGroupGed);
  page->addWidget(CheckBoxRepertoire), page->addLayout(groupe), page->addLayout(boutons);
  connect(CheckBoxRepertoire, &QCheckBox::toggled, this, &TFormEnregRelance::ActiverBoutonGenerer);
  connect(CheckBoxGed, &QCheckBox::toggled, this, &TFormEnregRelance::ActiverBoutonGenerer);
  connect(BitBtnChoixRepertoire, &QPushButton::clicked, this, [this] {
    // Browsing starts from the typed path, or from the home folder when it is empty. Cancelling
    // gives an empty string, which leaves the field as it was.
    const QString depart = EditCheminRepertoire->text().isEmpty() ? QDir::homePath() : EditCheminRepertoire->text();
    const QString choisi = QFileDialog::getExistingDirectory(this, "Selection du répertoire", depart);
    if (!choisi.isEmpty()) EditCheminRepertoire->setText(choisi);
  });
  // The window closes only when Generer went through; after a refused check it stays open with the
  // choices intact.
  connect(BitBtnGenerer, &QPushButton::clicked, this, [this] {
    if (Generer()) accept();
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
  // finished follows both accept and reject, so the folder is remembered even after "&Annuler".
  connect(this, &QDialog::finished, this, [this] {
    TRegistre r = RegistreRelance();
    r.Champ("Chemin fichier", "C:").SetAsString(EditCheminRepertoire->text().toStdString());
    r.Enregistrer();
    CheckBoxRepertoire->setChecked(false);
    CheckBoxGed->setChecked(false);
  });
  // Boxes that start unchecked emit no toggled signal, so the first enabled states have to be set
  // by hand.
  ActiverBoutonGenerer();
}

// Defined here because the header only forward-declares IGEDRelance, and destroying FGed needs the
// complete type.
TFormEnregRelance::~TFormEnregRelance() = default;

void TFormEnregRelance::ActiverBoutonGenerer() {
  const bool repertoire = CheckBoxRepertoire->isChecked();
  EditCheminRepertoire->setEnabled(repertoire);
  BitBtnChoixRepertoire->setEnabled(repertoire);
  // One destination is enough to allow the run; with neither ticked, Generer would refuse anyway.
  BitBtnGenerer->setEnabled(repertoire || CheckBoxGed->isChecked());
  RadioGroupGed->setEnabled(CheckBoxGed->isChecked());
}

void TFormEnregRelance::AfficherFeuille() {
  CheckBoxRepertoire->setChecked(false);
  CheckBoxGed->setChecked(false);
  const bool ged = DossierCabinet && DossierCabinet();
  // Hiding the store box also disables filing: Generer ignores a ticked box that is not visible.
  // An empty DossierCabinet function counts as no store.
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxGed, RadioGroupGed, ContexteGed}) w->setVisible(ged);
  TRegistre r = RegistreRelance();
  EditCheminRepertoire->setText(QString::fromStdString(r.Champ("Chemin fichier", "C:").AsString()));
  exec();
}

bool TFormEnregRelance::Generer() {
  // isVisibleTo looks at whether the box itself was hidden, not at whether the window is on
  // screen, so Generer gives the same answer when called on a window that is not shown.
  const bool repertoire = CheckBoxRepertoire->isChecked(), ged = CheckBoxGed->isChecked() && CheckBoxGed->isVisibleTo(this);
  if (!repertoire && !ged) return false;
  if (repertoire) {
    // An empty string means the folder is accepted; otherwise it is the message to show, and the
    // focus goes back to the path.
    const std::string erreur = TEnregRelance::ControlerRepertoire(EditCheminRepertoire->text().toStdString());
    if (!erreur.empty()) {
      AfficherMessage(erreur, mtError, mbOKSeul);
      EditCheminRepertoire->setFocus();
      return false;
    }
  }
  // Enregistrer decides whether to file by testing FGed, so a store left from an earlier run must
  // go before a folder-only run.
  FGed.reset();
  if (ged) {
    // With no factory, or a factory that gives no store, the run stops here before any letter is
    // made.
    FGed = FRecap.CreerGED ? FRecap.CreerGED() : nullptr;
    if (!FGed) return false;
    if (RadioButtonManuel->isChecked()) {
      // In manual mode the user picks the node. Giving up the choice stops the run, and the root
      // itself is refused as a destination.
      if (!FGed->ChoisirPlanClassement(FCheminGed, FIdGed)) return false;
      if (FCheminGed == "Racine") {
        AfficherMessage("Impossible de sauvegarder un fichier dans la racine de la GED\r\nMerci de choisir un des dossiers dans l'arborescence",
                        mtWarning, mbOKSeul);
        return false;
      }
    } else {
      // In automatic mode the node comes from the filing plan of the function CERT. A blank path
      // is refused like the root, since it names no folder to file in.
      LirePlanClassement("CERT", FCheminGed, FIdGed, FModeAuto);
      if (Trim(FCheminGed).empty() || FCheminGed == "Racine") {
        AfficherMessage("Impossible de sauvegarder un fichier dans la racine de la GED\r\nMerci de modifier le plan de classement pour la "
                        "fonction CERT.",
                        mtWarning, mbOKSeul);
        return false;
      }
    }
  }
  // The waiting window is lent by AttendreRelance for the length of the call. FAttente is
  // therefore cleared afterwards, and Enregistrer tests it before use.
  AttendreRelance("Patientez", "Traitement en cours...", [this](TAttente& A) {
    FAttente = &A;
    Enregistrer();
  });
  FAttente = nullptr;
  FGed.reset();
  // True means the run took place, not that every letter succeeded: accounts that failed are in
  // the report.
  return true;
}

void TFormEnregRelance::Enregistrer() {
  const bool repertoire = CheckBoxRepertoire->isChecked(), ged = FGed != nullptr;
  FCompteRendu = TCompteRenduEnregRelance();
  FCompteRendu.Repertoire = repertoire;
  FCompteRendu.Ged = ged;
  FCompteRendu.CheminGed = FCheminGed;
  FCompteRendu.Dossier = EditCheminRepertoire->text().toStdString();
  const KELValSQL& v = KELValSQLJet::Instance();
  const std::string vrai = v.Booleen(true);
  struct TCompte {
    std::string Code, Annotation;
    int Niveau = 1;
    Currency Solde = {};
  };
  std::vector<TCompte> comptes;
  {
    // Keeps the rows ticked by the user that also have REL_SELECT set. The order matters: the
    // grouping below compares a row with the last account only.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        DataModuleBDDCommun().DatabaseTEMP(), "SELECT CPT_CODE, NIV_REL, DEBIT, CREDIT FROM TMP_RELANCE WHERE (CPT_SELECT = " + vrai +
                                                  ") AND (REL_SELECT = " + vrai + ") ORDER BY CPT_CODE");
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string c = Trim(q->FieldByName("CPT_CODE").AsString());
      // An account with several rows gives one entry, its level taken from the first row and
      // capped at 9. Rows C1 100/0, C1 0/30 and C2 50/0 (debit/credit) give C1 with 70 and C2 with
      // 50.
      if (comptes.empty() || comptes.back().Code != c)
        comptes.push_back({c, FRecap.Lettres().RecupererAnnotationRelance(c), std::min(q->FieldByName("NIV_REL").AsInteger(), 9)});
      comptes.back().Solde += Currency::DepuisDouble(q->FieldByName("DEBIT").AsFloat()) -
                              Currency::DepuisDouble(q->FieldByName("CREDIT").AsFloat());
    }
  }
  TLettresRelance& lettres = FRecap.Lettres();
  // Must come before the Provenance change below, because PreparerLettres sets it to prEdition.
  FRecap.PreparerLettres();
  // The report's own follow-up stays out of this run: each letter treated gets its own below.
  lettres.Suivi.Provenance = prMail;
  // Kept so that the letters object, shared with the recap window's other actions, gets its full
  // selection back after the run.
  const std::string filtre = lettres.Filtre;
  const TParametresRelance& p = FRecap.Parametres();
  auto ajouter = [](std::string& Texte, const std::string& Compte) { Texte += (Texte.empty() ? "" : "; ") + Compte; };
  auto nonEnregistre = [&](const std::string& Compte) {
    ajouter(FCompteRendu.TexteNonEnregistres, Compte);
    ++FCompteRendu.NonEnregistres;
  };
  auto nonClasse = [&](const std::string& Compte) {
    ajouter(FCompteRendu.TexteNonClasses, Compte);
    ++FCompteRendu.NonClasses;
  };
  // The accounts that match no client dossier of the firm, or several, or whose filing the store refused.
  std::set<std::string> sansDossier;
  // Each follow-up note and the document filed for its account.
  std::vector<std::pair<std::string, int32_t>> notes;
  std::string dossierTemp = ParametrageCommun().RepTemporaire;
  std::error_code ec;
  // Falls back on the system's temporary folder when the configured one is empty or does not
  // exist. The error_code form makes a failed test count as "not a folder" instead of throwing.
  if (dossierTemp.empty() || !std::filesystem::is_directory(dossierTemp, ec)) dossierTemp = std::filesystem::temp_directory_path().string();
  // With both destinations ticked the file saved in the folder is the one filed in the store; the
  // temporary folder serves only when filing alone.
  const std::filesystem::path dossier = repertoire ? std::filesystem::path(FCompteRendu.Dossier) : std::filesystem::path(dossierTemp);
  try {
    for (const TCompte& c : comptes) {
      if (FAttente != nullptr) FAttente->SetTexte(Format("Traitement du compte \"%s\"...", c.Code));
      const std::string nom = TEnregRelance::NomFichierRelance(c.Code, DateToStr(p.DateDeb), DateToStr(p.DateFin));
      const std::string variante = TEnregRelance::VarianteAvecFactures(nom);
      std::filesystem::path cible = dossier / nom;
      const std::filesystem::path cibleVariante = dossier / variante;
      // The variant name is tested only with the documents option, the one case where this run can
      // produce it. A refusal leaves the account without a new letter, filing or follow-up.
      if (repertoire && (std::filesystem::exists(cible, ec) || (FRecap.DocumentGED && std::filesystem::exists(cibleVariante, ec)))) {
        const std::string question = FRecap.DocumentGED
                                         ? Format("Le fichier \"%s\" ou \"%s\" existe déjà.\r\nVoulez-vous le remplacer ?", nom, variante)
                                         : Format("Le fichier \"%s\" existe déjà.\r\nVoulez-vous le remplacer ?", nom);
        // Without an answer the file already there is kept.
        if (AfficherMessage(question, mtConfirmation, mbYesNo, 0, mbNo) != mrYes) {
          nonEnregistre(c.Code);
          if (ged) nonClasse(c.Code);
          continue;
        }
      }
      // No earlier letter may stand for this one: in the folder the user said so, in the temporary folder always.
      std::filesystem::remove(cible, ec);
      if (FRecap.DocumentGED) std::filesystem::remove(cibleVariante, ec);
      // The report and the layouts both read this filter, so for this turn they see one account
      // only.
      lettres.Filtre = "(CPT_CODE = " + v.Texte(c.Code) + ") AND (REL_SELECT = " + vrai + ")";
      try {
        // With the documents option the letter comes from the layouts of the last print or e-mail run; with
        // documents appended it takes the variant name.
        if (FRecap.DocumentGED) {
          // The order of the two calls matters: CompteAvecDocLie describes the letter that
          // LettreVREEnPDF has just laid out.
          if (FRecap.LettreVREEnPDF(FRecap.RelancesVRE(), cible.string()) && FRecap.CompteAvecDocLie()) {
            // If the rename fails, cible keeps the plain name and the letter is still found below.
            std::filesystem::rename(cible, cibleVariante, ec);
            if (!ec) cible = cibleVariante;
          }
        } else {
          ExporterQuickRepPDF(lettres.QuickRep(), cible.string());
        }
      } catch (const std::exception&) {
      }
      // The file's presence decides, so an exception during the export and a layout that gave
      // nothing end the same way: the account is listed and the run goes on.
      if (!std::filesystem::exists(cible, ec)) {
        if (repertoire)
          nonEnregistre(c.Code);
        else
          nonClasse(c.Code);
        continue;
      }
      if (repertoire) ++FCompteRendu.Enregistres;
      int32_t daaId = 0;
      if (ged) {
        std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
            "DB_C_COMMUN", "SELECT DOS_CODE, CPT_CODE, ADR_CODE, DOS_ENTETE FROM DOSSIER WHERE CAB_CODE = " + v.Texte(CodeCabinetEnCours()) +
                               " AND ADR_CODE IS NOT NULL AND ADR_CODE <> " + v.Texte("") + " AND CPT_CODE = " + v.Texte(c.Code));
        int lignes = 0;
        std::string dosCode, adrCode;
        for (d->First(); !d->Eof(); d->Next(), ++lignes)
          dosCode = Trim(d->FieldByName("DOS_CODE").AsString()), adrCode = Trim(d->FieldByName("ADR_CODE").AsString());
        // Exactly one client dossier must match the account. With none or two, daaId stays 0 and
        // nothing is filed, since the right dossier can't be told.
        if (lignes == 1) daaId = FGed->Archiver(dosCode, adrCode, FIdGed, FCheminGed, cible.string());
        if (daaId > 0) {
          ++FCompteRendu.Classes;
        } else {
          sansDossier.insert(c.Code);
          ++FCompteRendu.NonClasses;
          daaId = 0;
          // Filed nowhere and saved nowhere: the account was not reminded.
          if (!repertoire) continue;
        }
      }
      // The follow-up is written only for an account whose letter was saved or filed. daaId is 0
      // for a letter that is only in the folder.
      notes.emplace_back(lettres.Suivi.MAJApresRelances(c.Code, c.Annotation, c.Niveau, c.Solde), daaId);
      // Comes after the follow-up, so that the table and the grid show the level as COMPTE now
      // holds it.
      FRecap.VerifCompte(c.Code);
    }
  } catch (...) {
    // The normal exit below restores the same two values; without this, a failure would leave the
    // recap window limited to one account.
    lettres.Filtre = filtre;
    lettres.Suivi.Provenance = prEdition;
    throw;
  }
  lettres.Filtre = filtre;
  lettres.Suivi.Provenance = prEdition;
  LierDocumentsAuxNotes(notes);
  // The set gives each code once and in order. The count was already raised in the loop, so only
  // the text is added here.
  for (const std::string& c : sansDossier) ajouter(FCompteRendu.TexteNonClasses, c);
  AfficherCompteRendu(TEnregRelance::CompteRendu(FCompteRendu));
}

void TFormEnregRelance::LierDocumentsAuxNotes(const std::vector<std::pair<std::string, int32_t>>& Notes) {
  TTransactionEcriture bloc(DataModuleBDDCompta().DatabaseD_COMPTA());
  for (const auto& [note, daaId] : Notes) {
    int32_t n = 0;
    // Skips notes without a filed document and note codes that are not positive integers. The pair
    // ("57", 1203) sets DAA_ID to 1203 on note 57, while ("57", 0) and ("", 1203) write nothing.
    if (daaId <= 0 || !TryStrToInt(note, n) || n <= 0) continue;
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE NOTES_TIERS SET DAA_ID = " + std::to_string(daaId) + " WHERE NT_CODE = " + std::to_string(n));
  }
  bloc.Valider();
}

}  // namespace kel
