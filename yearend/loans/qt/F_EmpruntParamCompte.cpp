/*
 * Builds the four tabs of loan account boxes and maps the three-way due-loan choice to one
 * nullable column. The boxes are collected in Comptes as they are made, and Valider saves them by
 * walking that list, so a box left out of it would be shown but not stored. The radios, the firm's
 * setting cached in FCabinetOui and the due-loan account box are tied together by
 * ActiverCompteEchus, which runs after loading and at each radio change.
 */
#include "yearend/loans/qt/F_EmpruntParamCompte.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <string>

#include "data/KELBdd.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/loans/ParamCompteEmprunt.h"

namespace kel {

namespace {

// The boxes differ only by the column they store; table, chart flag and chart origin are the same
// for all of them, so a new account needs just its column name here.
TCompteParamORI Reglage(const char* Colonne) {
  TCompteParamORI r;
  r.Table = "EMPRUNT_PARAM_COMPTE";
  r.Colonne = Colonne;
  r.ChampNPC = "EPC_UTIL_NPC";
  // The firm row of the dossier's chart, the one the entries read (for a dossier under the former chart too).
  r.UtiliserNPC = true;
  r.OriNPC = DossierSousNPC();
  return r;
}

}  // namespace

TFormAsEmpruntParamCompte::TFormAsEmpruntParamCompte(QWidget* Parent) : TFormParamComptesORI(Parent) {
  setObjectName("FormAsEmpruntParamCompte");
  setWindowTitle(QString::fromUtf8("Paramétrage des comptes"));
  Onglets = new QTabWidget(this);
  Onglets->setObjectName("Onglets");
  const auto onglet = [this](const char* Titre) {
    auto* page = new QWidget(Onglets);
    auto* l = new QVBoxLayout(page);
    Onglets->addTab(page, QString::fromUtf8(Titre));
    return l;
  };
  // The box goes into Comptes as well as into the page: the layout shows it, the list gets it
  // saved by Valider.
  const auto boite = [this](QVBoxLayout* Page, const char* Titre, const char* Colonne) {
    auto* g = new TGroupBoxChoixCptORI(Titre, Reglage(Colonne), this);
    Comptes.push_back(g);
    Page->addWidget(g);
    return g;
  };
  QVBoxLayout* capital = onglet("Capital");
  boite(capital, "Emprunts auprès des établissements de crédit", "EPC_EMP_ETAB_CREDIT");
  boite(capital, "Emprunts auprès des établissements autre que étab de crédit", "EPC_EMP_ETAB_AUTRE");
  boite(capital, "Charges constatées d'avance", "EPC_CCA");
  auto* echus = new QGroupBox(QString::fromUtf8("Emprunts échus - Utiliser le compte d'emprunt"), this);
  echus->setObjectName("GroupBoxEmpruntsEchus");
  auto* niveau = new QGroupBox("Niveau dossier", echus);
  RadioCabinet = new QRadioButton("Cabinet", niveau);
  RadioCabinet->setObjectName("RadioCabinet");
  RadioOui = new QRadioButton("Oui", niveau);
  RadioOui->setObjectName("RadioOui");
  RadioNon = new QRadioButton("Non", niveau);
  RadioNon->setObjectName("RadioNon");
  auto* groupe = new QButtonGroup(niveau);
  for (QRadioButton* r : {RadioCabinet, RadioOui, RadioNon}) groupe->addButton(r);
  auto* lNiveau = new QHBoxLayout(niveau);
  lNiveau->addWidget(RadioCabinet);
  lNiveau->addWidget(RadioOui);
  lNiveau->addWidget(RadioNon);
  LabelNiveauCabinet = new QLabel(echus);
  LabelNiveauCabinet->setObjectName("LabelNiveauCabinet");
  auto* lCabinet = new QHBoxLayout;
  lCabinet->addWidget(new QLabel("Niveau cabinet", echus));
  lCabinet->addWidget(LabelNiveauCabinet);
  lCabinet->addStretch();
  // Made without boite because it sits inside the due-loan group and not directly on the tab,
  // hence its own entry in Comptes.
  CompteEchus = new TGroupBoxChoixCptORI(QString::fromUtf8("Compte à utiliser").toStdString(), Reglage("EPC_EMP_ECHUS"), echus);
  Comptes.push_back(CompteEchus);
  CompteEchus->setToolTip(QString::fromUtf8(
      "Lors de la génération des écritures on peut choisir ici le compte à utiliser sur la ligne \"Emprunt échu - "
      "Echéance\":\nOui = Utiliser le compte de l'emprunt.\nNon = Utiliser le compte spécifié dans la zone \"compte à "
      "utiliser\".\nCabinet = Utiliser le paramètrage du niveau cabinet."));
  auto* lEchus = new QVBoxLayout(echus);
  lEchus->addWidget(niveau);
  lEchus->addLayout(lCabinet);
  lEchus->addWidget(CompteEchus);
  capital->addWidget(echus);
  // A change of choice emits toggled twice, from the radio switched off and from the one switched
  // on. The handler ignores the signal's value and reads the radios again, so the last call leaves
  // the right state.
  for (QRadioButton* r : {RadioCabinet, RadioOui, RadioNon})
    connect(r, &QRadioButton::toggled, this, [this] { ActiverCompteEchus(); });

  QVBoxLayout* interets = onglet("Intérêts");
  boite(interets, "Charges d'intérêts des emprunts et dettes assimilées", "EPC_INT_CHARGE");
  boite(interets, "Intérêts courus non échus sur emprunt auprès des établissements de crédit", "EPC_INT_ETAB_CREDIT");
  boite(interets, "Intérêts courus non échus sur emprunt auprès des établissements autre que étab. de crédit",
        "EPC_INT_ETAB_AUTRE");
  QVBoxLayout* assurance = onglet("Assurance");
  boite(assurance, "Primes d'assurances", "EPC_ASSUR_PRIME");
  boite(assurance, "Assurances courues non échues sur établissements de crédit", "EPC_ASSUR_ETAB_CREDIT");
  boite(assurance, "Assurances courues non échues sur établissements autre que étab. de crédit", "EPC_ASSUR_ETAB_AUTRE");
  QVBoxLayout* frais = onglet("Frais et commission");
  boite(frais, "Frais de dossier", "EPC_FRAIS_DOSSIER");
  boite(frais, "Commissions (sur échéances)", "EPC_COM");
  boite(frais, "Commissions non courues sur établissements de crédit", "EPC_COM_ETAB_CREDIT");
  boite(frais, "Commissions non courues sur établissements autre que étab. de crédit", "EPC_COM_ETAB_AUTRE");
  // The cast holds because onglet gives its pages a QVBoxLayout. The stretch goes in after the
  // last box, to keep the boxes at the top of a tab taller than its content.
  for (int i = 0; i < Onglets->count(); ++i)
    static_cast<QVBoxLayout*>(Onglets->widget(i)->layout())->addStretch();

  QHBoxLayout* boutons = CreerBoutons("&Rétablir les comptes par défaut");
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(Onglets);
  principal->addLayout(boutons);
  resize(640, 620);
  // Kept last: by now Comptes is complete and the radios, the label and the due-loan box that
  // ChargerReglages uses exist.
  ApresCreation();
}

void TFormAsEmpruntParamCompte::ChargerReglages() {
  // Read before a radio is checked, since setChecked can fire ActiverCompteEchus, which relies on
  // this value.
  FCabinetOui = UtiliserCompteEmpruntCabinet();
  LabelNiveauCabinet->setText(FCabinetOui ? "Oui" : "Non");
  // An empty value means the dossier has no choice of its own and follows the firm; "0" is "Non"
  // and any other text, such as "1", is "Oui".
  const std::string dossier = LireUtiliserCompteEmpruntDossier();
  (dossier.empty() ? RadioCabinet : dossier != "0" ? RadioOui : RadioNon)->setChecked(true);
  // Needed although the radios are connected: checking a radio that is already checked emits
  // nothing, while FCabinetOui may have changed.
  ActiverCompteEchus();
}

void TFormAsEmpruntParamCompte::ActiverCompteEchus() {
  // The typed account counts only when the effective answer is "Non". With "Cabinet" checked, a
  // firm at "Oui" disables the box and a firm at "Non" enables it; "Oui" on the dossier disables
  // it whatever the firm says.
  CompteEchus->setEnabled(RadioNon->isChecked() || (RadioCabinet->isChecked() && !FCabinetOui));
}

void TFormAsEmpruntParamCompte::Retablir() {
  TFormParamComptesORI::Retablir();
  // Changes the screen only; the NULL that stands for "Cabinet" is written when Valider runs.
  RadioCabinet->setChecked(true);
}

void TFormAsEmpruntParamCompte::Valider() {
  for (TGroupBoxChoixCptORI* g : Comptes) g->Enregistrer();
  // NULL is a third state and not a missing answer: it keeps the dossier following the firm, so a
  // later change of the firm's setting still applies.
  const std::string valeur = RadioCabinet->isChecked() ? "NULL" : RadioOui->isChecked() ? "TRUE" : "FALSE";
  // Counted after the boxes are saved, so a row present by then is updated rather than doubled.
  // The UPDATE has no WHERE: the table is treated as holding a single row for the dossier.
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "EMPRUNT_PARAM_COMPTE") > 0)
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE EMPRUNT_PARAM_COMPTE SET EPC_UTIL_CPT_EMP = " + valeur);
  else
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_UTIL_CPT_EMP) VALUES (" + valeur + ")");
  done(mrOk);
}

}  // namespace kel
