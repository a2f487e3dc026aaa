// "Enregistrement des fichiers de relances" (see F_EnregRelance.h).
#include "accounting/ledgers/reminders/qt/F_EnregRelance.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>

#include "accounting/ledgers/reminders/Relances.h"
#include "accounting/ledgers/reminders/qt/F_RecapRelance.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/FormIntErreurs.h"

namespace kel {

namespace {

const char* const CleRelance = "Software\\VELTA-ROMIS\\Relance\\sauvegarde relance";

TRegistre RegistreRelance() {
  TRegistre r;
  r.SetChemin(CleRelance);
  r.Charger();
  return r;
}

}  // namespace

TFormEnregRelance::TFormEnregRelance(TFormRecapRelance& Recap, QWidget* Parent) : QDialog(Parent), FRecap(Recap) {
  setObjectName("FormEnregRelance");
  setWindowTitle("Enregistrement des fichiers de relances");
  AfficherCompteRendu = [](const std::vector<std::string>& Lignes) {
    TFormIntErreurs f;
    for (const std::string& l : Lignes) f.Liste().Ajouter(l);
    f.AfficherModal();
  };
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
  auto* page = new QVBoxLayout(this);
  page->addWidget(CheckBoxRepertoire), page->addLayout(groupe), page->addLayout(boutons);
  connect(CheckBoxRepertoire, &QCheckBox::toggled, this, &TFormEnregRelance::ActiverBoutonGenerer);
  connect(BitBtnChoixRepertoire, &QPushButton::clicked, this, [this] {
    const QString depart = EditCheminRepertoire->text().isEmpty() ? QDir::homePath() : EditCheminRepertoire->text();
    const QString choisi = QFileDialog::getExistingDirectory(this, "Selection du répertoire", depart);
    if (!choisi.isEmpty()) EditCheminRepertoire->setText(choisi);
  });
  connect(BitBtnGenerer, &QPushButton::clicked, this, [this] {
    if (Generer()) accept();
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
  connect(this, &QDialog::finished, this, [this] {
    TRegistre r = RegistreRelance();
    r.Champ("Chemin fichier", "C:").SetAsString(EditCheminRepertoire->text().toStdString());
    r.Enregistrer();
    CheckBoxRepertoire->setChecked(false);
  });
  ActiverBoutonGenerer();
}

void TFormEnregRelance::ActiverBoutonGenerer() {
  const bool repertoire = CheckBoxRepertoire->isChecked();
  EditCheminRepertoire->setEnabled(repertoire);
  BitBtnChoixRepertoire->setEnabled(repertoire);
  BitBtnGenerer->setEnabled(repertoire);
}

void TFormEnregRelance::AfficherFeuille() {
  CheckBoxRepertoire->setChecked(false);
  TRegistre r = RegistreRelance();
  EditCheminRepertoire->setText(QString::fromStdString(r.Champ("Chemin fichier", "C:").AsString()));
  exec();
}

bool TFormEnregRelance::Generer() {
  if (!CheckBoxRepertoire->isChecked()) return false;
  const std::string erreur = TEnregRelance::ControlerRepertoire(EditCheminRepertoire->text().toStdString());
  if (!erreur.empty()) {
    AfficherMessage(erreur, mtError, mbOKSeul);
    EditCheminRepertoire->setFocus();
    return false;
  }
  Enregistrer();
  return true;
}

void TFormEnregRelance::Enregistrer() {
  FCompteRendu = TCompteRenduEnregRelance();
  FCompteRendu.Repertoire = true;
  FCompteRendu.Dossier = EditCheminRepertoire->text().toStdString();
  const KELValSQL& v = KELValSQLJet::Instance();
  const std::string vrai = v.Booleen(true);
  struct TCompte {
    std::string Code, Annotation;
    int Niveau = 1;
    Currency Solde;
  };
  std::vector<TCompte> comptes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        DataModuleBDDCommun().DatabaseTEMP(), "SELECT CPT_CODE, NIV_REL, DEBIT, CREDIT FROM TMP_RELANCE WHERE (CPT_SELECT = " + vrai +
                                                  ") AND (REL_SELECT = " + vrai + ") ORDER BY CPT_CODE");
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string c = Trim(q->FieldByName("CPT_CODE").AsString());
      if (comptes.empty() || comptes.back().Code != c)
        comptes.push_back({c, FRecap.Lettres().RecupererAnnotationRelance(c), std::min(q->FieldByName("NIV_REL").AsInteger(), 9)});
      comptes.back().Solde += Currency::DepuisDouble(q->FieldByName("DEBIT").AsFloat()) -
                              Currency::DepuisDouble(q->FieldByName("CREDIT").AsFloat());
    }
  }
  TLettresRelance& lettres = FRecap.Lettres();
  FRecap.PreparerLettres();
  // The report's own follow-up stays out of this run: each saved file gets its own below.
  lettres.Suivi.Provenance = prMail;
  const std::string filtre = lettres.Filtre;
  const TParametresRelance& p = FRecap.Parametres();
  auto nonTraite = [this](const std::string& Compte) {
    std::string& t = FCompteRendu.TexteNonEnregistres;
    t += (t.empty() ? "" : "; ") + Compte;
    ++FCompteRendu.NonEnregistres;
  };
  try {
    for (const TCompte& c : comptes) {
      const std::string nom = TEnregRelance::NomFichierRelance(c.Code, DateToStr(p.DateDeb), DateToStr(p.DateFin));
      const std::filesystem::path cible = std::filesystem::path(FCompteRendu.Dossier) / nom;
      std::error_code ec;
      if (std::filesystem::exists(cible, ec)) {
        // Without an answer the file already there is kept.
        if (AfficherMessage(Format("Le fichier \"%s\" existe déjà.\r\nVoulez-vous le remplacer ?", nom), mtConfirmation, mbYesNo, 0,
                            mbNo) != mrYes) {
          nonTraite(c.Code);
          continue;
        }
        std::filesystem::remove(cible, ec);
      }
      lettres.Filtre = "(CPT_CODE = " + v.Texte(c.Code) + ") AND (REL_SELECT = " + vrai + ")";
      try {
        // With the documents option the letter comes from the layouts of the last print or e-mail run.
        if (FRecap.DocumentGED)
          FRecap.LettreVREEnPDF(FRecap.RelancesVRE(), cible.string());
        else
          ExporterQuickRepPDF(lettres.QuickRep(), cible.string());
      } catch (const std::exception&) {
      }
      if (!std::filesystem::exists(cible, ec)) {
        nonTraite(c.Code);
        continue;
      }
      ++FCompteRendu.Enregistres;
      lettres.Suivi.MAJApresRelances(c.Code, c.Annotation, c.Niveau, c.Solde);
      FRecap.VerifCompte(c.Code);
    }
  } catch (...) {
    lettres.Filtre = filtre;
    lettres.Suivi.Provenance = prEdition;
    throw;
  }
  lettres.Filtre = filtre;
  lettres.Suivi.Provenance = prEdition;
  AfficherCompteRendu(TEnregRelance::CompteRendu(FCompteRendu));
}

}  // namespace kel
