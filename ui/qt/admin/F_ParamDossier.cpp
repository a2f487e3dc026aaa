// The dossier's accounting parameters window.
#include "ui/qt/admin/F_ParamDossier.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "platformlink/U_KelFact.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/menucompta/F_MenuCompta.h"

namespace kel {

namespace {

using RPD = TRegleParamDossier;
// Labels and stored values are paired by position, so "Oui" stores "O"; both lists must keep the
// same length and order.
const std::vector<std::string> ChoixCabinetOuiNon = {"Cabinet", "Oui", "Non"};
const std::vector<std::string> ValeursCabinetOuiNon = {"C", "O", "N"};

bool DroitDossierPD(const char* Code) { return AutoriserFonctionDossier(CodeCollaborateur(), Code, CodeDossierEnCours()); }

bool TrouvePD(TKELQuery& Q) { return !Q.IsEmpty(); }

// A column the older parameter tables lack reads as empty.
std::string TextePD(const TMemTable& T, const std::string& Champ) {
  const TField* f = T.FindField(Champ);
  return f && !f->IsNull() ? f->AsString() : std::string();
}

// To be called before any field is written by code. A table already in edit or insert is left
// alone, so changes pending from the bound controls join the same record update.
void EditerPD(TMemTable& T) {
  if (T.State() != dsEdit && T.State() != dsInsert) T.Edit();
}

// The firm's column beside each "Cabinet" label, its text kind and its tab.
struct TLabelCabinetPD {
  // The column name serves twice: as the field read from the firm's row and as the key of the
  // label in LabelsCabinet.
  const char* Colonne;
  RPD::TTexteCabinet Genre;
  TFormParamDossier::TOnglet Onglet;
};
// Drives both the creation of the labels in the constructor and their filling in
// EcrireValeursCabinet. The constructor builds labels from this table for oSaisie and oRevision
// only; a row with another tab would get none, and the at() lookup in EcrireValeursCabinet would
// throw.
const TLabelCabinetPD LabelsCabinetParamDossier[] = {
    {"CAB_RAZ_LIB", RPD::tcOuiNon, TFormParamDossier::oSaisie},
    {"CAB_RAZ_NUM_CPT", RPD::tcOuiNon, TFormParamDossier::oSaisie},
    {"CAB_DUP_INT", RPD::tcDuplication, TFormParamDossier::oSaisie},
    {"CAB_ECH", RPD::tcBooleen, TFormParamDossier::oSaisie},
    {"CAB_POS_DEB_CRE", RPD::tcBooleen, TFormParamDossier::oSaisie},
    {"CAB_SAISIE", RPD::tcModeSaisie, TFormParamDossier::oSaisie},
    {"CAB_SAISIE_SUPERV", RPD::tcOuiNon, TFormParamDossier::oSaisie},
    {"CAB_NUM_FACT", RPD::tcBooleen, TFormParamDossier::oSaisie},
    {"CAB_COMPTA_AUTO_RELEVE", RPD::tcBooleen, TFormParamDossier::oSaisie},
    {"CAB_AUTO_DUP_LIB", RPD::tcDuplication, TFormParamDossier::oSaisie},
    {"CAB_SAISIE_LIBELLE_KELFACT", RPD::tcOuiNon, TFormParamDossier::oSaisie},
    {"CAB_BLOC_REV_SUSPENS", RPD::tcOuiNon, TFormParamDossier::oRevision},
    {"CAB_EDITION_ORI", RPD::tcEditionORI, TFormParamDossier::oRevision},
    {"CAB_AFF_MODELE_CAB", RPD::tcOuiNon, TFormParamDossier::oRevision},
    {"CAB_BLOCAGE_EDI", RPD::tcBlocageEDI, TFormParamDossier::oRevision},
    {"CAB_NOTES_SYNTHESE_AUTO", RPD::tcOuiNon, TFormParamDossier::oRevision},
};

}  // namespace

// The enum value doubles as the tab index in setTabVisible and setCurrentIndex. insertTab appends
// when the index is beyond the end, so pages must be created in ascending enum order, or the
// indexes would point at the wrong tabs.
QWidget* TFormParamDossier::NouvellePage(TOnglet Onglet, const QString& Titre) {
  auto* page = new QWidget;
  // Each page must carry a QFormLayout, because the constructor's helpers cast the page's layout
  // to that type without checking it.
  new QFormLayout(page);
  auto* defilement = new QScrollArea;
  defilement->setWidgetResizable(true);
  defilement->setWidget(page);
  Onglets->insertTab(Onglet, defilement, Titre);
  FPages[Onglet] = page;
  return page;
}

TFormParamDossier::TFormParamDossier(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormParamDossier");
  setWindowTitle(QString::fromUtf8("Paramètres comptables du dossier"));
  FTable = KELBdd::CreerTable("DB_D_COMPTA", NomTableParametre("DB_D_COMPTA"), "PrimaryKey");
  FSource.SetDataSet(FTable.get());

  auto* principal = new QVBoxLayout(this);
  Onglets = new QTabWidget(this);
  principal->addWidget(Onglets, 1);
  const auto formulaire = [](QWidget* Page) { return static_cast<QFormLayout*>(Page->layout()); };
  // Adds the three-way choice and, under it, the label for the firm's value. The label is
  // registered under the firm's column, which is how the loop over LabelsCabinetParamDossier later
  // knows that it exists.
  const auto choixCON = [this](QWidget* Page, const char* Libelle, const char* Colonne, const char* ColonneCabinet) {
    TDBRadioGroup* g = FChamps.AjouterChoix(Page, Libelle, FSource, Colonne, ChoixCabinetOuiNon, ValeursCabinetOuiNon);
    auto* l = new QLabel("***", Page);
    LabelsCabinet[ColonneCabinet] = l;
    static_cast<QFormLayout*>(Page->layout())->addRow(QString::fromUtf8("Valeur cabinet"), l);
    return g;
  };

  QWidget* page = NouvellePage(oGeneral, QString::fromUtf8("Général"));
  FChamps.AjouterChoix(page, "Longueur des comptes", FSource, "PAR_LONG_CPT",
                       {"0", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, {});
  LabelLongueurCabinet = new QLabel(page);
  formulaire(page)->addRow(LabelLongueurCabinet);
  FChamps.AjouterCase(page, "Ne pas afficher les centimes", FSource, "PAR_RETIRER_CTS");
  FChamps.AjouterCase(page, "Gestion multidevises", FSource, "PAR_MULTI_DEVISE");
  // This box is not bound to a column: Preparer loads it from PAR_PASEXPRIM_EURO and Fermee writes
  // it back, so a change reaches the table only once the closing is accepted.
  CasePasExprimeEuros = new QCheckBox(QString::fromUtf8("Ne pas afficher 'Exprimé en euros'"), page);
  formulaire(page)->addRow(CasePasExprimeEuros);
  GroupeNouveauPlan = new QGroupBox(QString::fromUtf8("Nouveau plan comptable ANC2022-06"), page);
  {
    auto* l = new QVBoxLayout(GroupeNouveauPlan);
    auto* c = new TDBCheckBox(GroupeNouveauPlan);
    c->setText(QString::fromUtf8("Utiliser le nouveau plan comptable"));
    c->Lien.SetDataSource(&FSource);
    c->Lien.SetDataField("PAR_UTIL_NPC");
    // Built by hand because it sits inside a group box, then entered in FChamps.Cases under its
    // column name, the name by which ConfirmerFermeture asks for it.
    FChamps.Cases["PAR_UTIL_NPC"] = c;
    l->addWidget(c);
  }
  formulaire(page)->addRow(GroupeNouveauPlan);
  FChamps.AjouterChoix(page, "Mode de rapprochement", FSource, "PAR_RAPP_BQ",
                       {"Par journal de trésorerie", "Par compte de trésorerie", "Approche Mixte"}, {"J", "C", "M"});
  FChamps.AjouterChoix(page, "Lettrage partiel", FSource, "PAR_LET_PARTIEL", ChoixCabinetOuiNon, ValeursCabinetOuiNon);

  page = NouvellePage(oSaisie, QString::fromUtf8("Saisie"));
  choixCON(page, "Effacement du libellé", "PAR_RAZ_LIB", "CAB_RAZ_LIB");
  choixCON(page, "Effacement du numéro de compte", "PAR_RAZ_NUM_CPT", "CAB_RAZ_NUM_CPT");
  // Not bound either: it reflects whether PAR_NIV_ANA is above 0, and CliquerAnalytique translates
  // a click into that level and the three detail boxes.
  CaseAnalytique = new QCheckBox(QString::fromUtf8("Analytique"), page);
  formulaire(page)->addRow(CaseAnalytique);
  GroupeAnalytique = new QGroupBox(page);
  {
    auto* g = new QFormLayout(GroupeAnalytique);
    for (const auto& [libelle, colonne] : {std::pair{"Comptes de charges", "PAR_ANA6"}, std::pair{"Comptes de produits", "PAR_ANA7"},
                                           std::pair{"Comptes de bilan", "PAR_ANA12345"}}) {
      auto* c = new TDBCheckBox(GroupeAnalytique);
      c->setText(QString::fromUtf8(libelle));
      c->Lien.SetDataSource(&FSource);
      c->Lien.SetDataField(colonne);
      FChamps.Cases[colonne] = c;
      g->addRow(c);
    }
  }
  formulaire(page)->addRow(GroupeAnalytique);
  GroupeSupervision = choixCON(page, "Saisie des comptes supervisés", "PAR_SAISIE_SUPERV", "CAB_SAISIE_SUPERV");
  // Must run after the choixCON calls: the columns they registered, such as CAB_RAZ_LIB, are
  // skipped, and the remaining oSaisie rows get a plain label titled with the column name.
  for (const TLabelCabinetPD& l : LabelsCabinetParamDossier)
    if (l.Onglet == oSaisie && !LabelsCabinet.count(l.Colonne)) {
      auto* label = new QLabel("***", page);
      LabelsCabinet[l.Colonne] = label;
      formulaire(page)->addRow(QString::fromStdString(l.Colonne), label);
    }
  BtnAssistantVirtuel = new QPushButton(QString::fromUtf8("Assistant virtuel"), page);
  formulaire(page)->addRow(BtnAssistantVirtuel);

  // The page gets no controls here, but its tab has to exist at this point to keep the following
  // tabs at their enum index.
  NouvellePage(oExercices, QString::fromUtf8("Exercices antérieurs"));

  page = NouvellePage(oRevision, QString::fromUtf8("Révision"));
  GroupeDateRevision = new QGroupBox(page);
  {
    auto* g = new QFormLayout(GroupeDateRevision);
    auto* e = new TDBEdit(GroupeDateRevision);
    e->Lien.SetDataSource(&FSource);
    e->Lien.SetDataField("PAR_REV_DATE");
    FChamps.Edits["PAR_REV_DATE"] = e;
    g->addRow(QString::fromUtf8("Date de révision/situation/inventaire"), e);
  }
  formulaire(page)->addRow(GroupeDateRevision);
  GroupeAssistantTVA = new QGroupBox(page);
  formulaire(page)->addRow(GroupeAssistantTVA);
  for (const TLabelCabinetPD& l : LabelsCabinetParamDossier)
    if (l.Onglet == oRevision) {
      auto* label = new QLabel("***", page);
      LabelsCabinet[l.Colonne] = label;
      formulaire(page)->addRow(QString::fromStdString(l.Colonne), label);
    }

  NouvellePage(oDestinataires, QString::fromUtf8("Destinataires"));
  NouvellePage(oROF, QString::fromUtf8("R.O.F."));

  page = NouvellePage(oBanque, QString::fromUtf8("Banque"));
  PanneauHautBanque = new QWidget(page);
  formulaire(page)->addRow(PanneauHautBanque);
  {
    auto* boutons = new QHBoxLayout;
    BtnAjouterBanque = new QPushButton(QString::fromUtf8("A&jouter bqe..."), page);
    BtnSupprimerBanque = new QPushButton(QString::fromUtf8("S&uppr. bqe..."), page);
    BtnModifierBanque = new QPushButton(QString::fromUtf8("&Modifier bqe..."), page);
    for (QPushButton* b : {BtnAjouterBanque, BtnSupprimerBanque, BtnModifierBanque}) boutons->addWidget(b);
    formulaire(page)->addRow(boutons);
  }

  page = NouvellePage(oJedeclare, QString::fromUtf8("Jedeclare"));
  GroupeCompteJedeclare = new QGroupBox(page);
  formulaire(page)->addRow(GroupeCompteJedeclare);
  NouvellePage(oGED, QString::fromUtf8("KEL GED"));
  NouvellePage(oASPone, QString::fromUtf8("ASPone"));

  auto* bas = new QHBoxLayout;
  bas->addStretch(1);
  BtnFermer = new QPushButton(QString::fromUtf8("&Fermer"), this);
  bas->addWidget(BtnFermer);
  principal->addLayout(bas);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  // clicked fires on a user's click and not on setChecked, so Preparer can set the box without
  // writing to the table. With toggled, merely showing the window could put the record in edit.
  connect(CaseAnalytique, &QCheckBox::clicked, this, [this](bool Coche) { CliquerAnalytique(Coche); });
  // Fermee runs only when the closing is accepted; after a refusal the window keeps its tabs,
  // flags and values as they are.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) {
    Fermer = ConfirmerFermeture();
    if (Fermer) Fermee();
  };
  SauverValeurs();
}

// Members such as FSource and FTable are destroyed before the QWidget base deletes the child
// controls. The links are therefore detached here, while both ends still exist.
TFormParamDossier::~TFormParamDossier() { FChamps.Detacher(); }

// Opens the table when needed, since the values are read from its current record, and keeps them
// in FEtat, which is later handed to RPD::Fermer.
void TFormParamDossier::SauverValeurs() {
  if (!FTable->Active()) FTable->Open();
  RPD::SauverValeurs(*FTable, FEtat);
}

// Brings a window that is reused back to its starting state. The order counts: FEtat is emptied
// first, the table is refreshed next, and only then are the values saved, so they come from fresh
// data and not from an earlier dossier state.
void TFormParamDossier::Reinitialiser() {
  FInit = false;
  FOnglet = 0;
  FAfficherQueBanques = false;
  FGestionnairesAttaches = false;
  FEtat = TEtatParamDossier();
  if (FTable->Active()) FTable->Refresh();
  SauverValeurs();
  ModeBanques(false);
}

// The tab number is only noted here; exec shows the window, showEvent calls Preparer, and Preparer
// selects the tab and sets the number back to 0. The call returns when the window closes.
void TFormParamDossier::AfficherOnglet(int NumOnglet) {
  FOnglet = NumOnglet;
  exec();
}

// The flag must be set before exec, because Preparer reads it during the showing; Fermee clears it
// after an accepted closing.
void TFormParamDossier::AfficherFeuille(bool BanqueUniquement) {
  FAfficherQueBanques = BanqueUniquement;
  exec();
}

// The preparation hangs on the showing and not on the constructor, because the same window is
// shown again and its data, rights and firm values may have changed in between.
void TFormParamDossier::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  Preparer();
}

void TFormParamDossier::CliquerAnalytique(bool Coche) {
  GroupeAnalytique->setEnabled(Coche);
  EditerPD(*FTable);
  if (Coche) {
    // Defaults are written only when the level is 0, so an existing choice survives. Unchecking
    // then rechecking does not restore it: unchecking stores level 0 and three false values, and
    // rechecking gives level 1 with charges and produits on and bilan off.
    if (FTable->FieldByName("PAR_NIV_ANA").AsInteger() == 0) {
      FTable->FieldByName("PAR_NIV_ANA").SetAsInteger(1);
      FTable->FieldByName("PAR_ANA6").SetAsBoolean(true);
      FTable->FieldByName("PAR_ANA7").SetAsBoolean(true);
      FTable->FieldByName("PAR_ANA12345").SetAsBoolean(false);
    }
  } else {
    FTable->FieldByName("PAR_NIV_ANA").SetAsInteger(0);
    for (const char* c : {"PAR_ANA6", "PAR_ANA7", "PAR_ANA12345"}) FTable->FieldByName(c).SetAsBoolean(false);
  }
  // The fields were written directly in the table, so the three bound boxes are told to display
  // them again.
  for (const char* c : {"PAR_ANA6", "PAR_ANA7", "PAR_ANA12345"}) Case(c)->Afficher();
  // True only for a box just checked in a dossier that already holds entries, as found by
  // Preparer; unchecking withdraws it.
  FEtat.VentilerAnaAuto = Coche && FEcrituresPresentes;
}

void TFormParamDossier::EcrireValeursCabinet() {
  TKELTable* cabinet = DataModuleBDDCompta().TableCABINET_PARAMETRE();
  // Without the firm's table or its row the labels keep the text they had: "***" at the first
  // showing, the previous values later.
  if (!cabinet) return;
  if (!cabinet->Active()) cabinet->Open();
  if (!cabinet->FindKey({Variant(CodeCabinetEnCours())})) return;
  LabelLongueurCabinet->setText(QString::fromStdString(
      Format("(Longueur compte niveau cabinet : %s)", TextePD(*cabinet, "CAB_LONG_CPT"))));
  for (const TLabelCabinetPD& l : LabelsCabinetParamDossier) {
    QLabel* label = LabelsCabinet.at(l.Colonne);
    // The label's present text is passed along with the stored value: "***" the first time, and
    // the text of the preceding showing afterwards.
    label->setText(QString::fromStdString(RPD::TexteValeurCabinet(l.Genre, TextePD(*cabinet, l.Colonne), label->text().toStdString())));
  }
}

void TFormParamDossier::AppliquerDroits() {
  Onglets->setTabVisible(oBanque, !DroitDossierPD("TDOS"));
  // This right only takes away: when it is granted, nothing is enabled here, and the box keeps the
  // state Preparer gave it. That is why Preparer sets the analytic controls before calling this
  // method; the other way round would undo the lock.
  if (!DroitDossierPD("CPAN")) {
    GroupeAnalytique->setEnabled(false);
    CaseAnalytique->setEnabled(false);
  }
  GroupeDateRevision->setEnabled(DroitDossierPD("CREV"));
  GroupeAssistantTVA->setEnabled(DroitDossierPD("TDRV"));
  GroupeCompteJedeclare->setEnabled(DroitDossierPD("TDWJ"));
  GroupeSupervision->setEnabled(DroitDossierPD("RSUP"));
  // The bank buttons use the general right test, without the dossier code that DroitDossierPD
  // adds.
  const bool banques = AutoriserFonction("TDBQ");
  for (QPushButton* b : {BtnAjouterBanque, BtnSupprimerBanque, BtnModifierBanque}) b->setEnabled(banques);
  // The tests run left to right and stop at the first false, so the KELFact link is not queried
  // while no dossier is open.
  BtnAssistantVirtuel->setEnabled(DataModuleBDDCompta().DossierOuvert() && KELFact::NivoActifPourDossier() &&
                                  AutoriserFonction("CSAI"));
}

// Not symmetrical: true hides Jedeclare and ASPone and forces Banque visible, while false brings
// back only the six tabs of the list. The tabs left out are set by AppliquerDroits and by the
// firm's switches at the next showing.
void TFormParamDossier::ModeBanques(bool BanquesSeules) {
  for (TOnglet o : {oGeneral, oSaisie, oExercices, oRevision, oDestinataires, oROF}) Onglets->setTabVisible(o, !BanquesSeules);
  if (BanquesSeules) {
    Onglets->setTabVisible(oJedeclare, false);
    Onglets->setTabVisible(oASPone, false);
    Onglets->setTabVisible(oBanque, true);
    Onglets->setCurrentIndex(oBanque);
  }
  PanneauHautBanque->setVisible(!BanquesSeules);
}

// Loads everything that the bound controls do not handle by themselves. The sequence matters:
// table open, values saved, analytic state, rights, web-service tabs, and last the bank-only mode,
// which overrides the visibility set before it.
void TFormParamDossier::Preparer() {
  // "Exprimé en euros" follows the multi-currency box.
  if (!FTable->Active()) FTable->Open();
  const bool multiDevise = FTable->FieldByName("PAR_MULTI_DEVISE").AsBoolean();
  CasePasExprimeEuros->setVisible(!multiDevise);
  if (multiDevise) CasePasExprimeEuros->setChecked(false);
  SauverValeurs();

  Onglets->setCurrentIndex(FOnglet);
  if (FOnglet == oRevision) Edit("PAR_REV_DATE")->setFocus();
  // The requested tab serves for one showing; a later exec without a request opens on the first
  // tab.
  FOnglet = 0;
  // The prior-exercise boxes are set from the data at the first showing only.
  FInit = true;

  // Only the existence of a row matters here, so one record is enough, whatever the size of the
  // table.
  auto ana = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TOP 1 ANA_CODE FROM ANALYTIQUE");
  FAnaPresent = TrouvePD(*ana);
  auto ecritures = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TOP 1 ECR_CODE FROM ECRITURE");
  FEcrituresPresentes = TrouvePD(*ecritures);

  // The analytic box: checked by the level, locked on when sections exist; its group opens only once the box
  // is clicked during this showing.
  const bool anaActive = FTable->FieldByName("PAR_NIV_ANA").AsInteger() > 0;
  // The state at opening is also kept in EtatAnaOrigine, beside the AnalytiqueCoche value read at
  // closing, so that both are in the FEtat given to RPD::Fermer.
  CaseAnalytique->setChecked(anaActive);
  FEtat.EtatAnaOrigine = anaActive;
  // Example: level 1 with sections present locks the box, so the analysis cannot be switched off;
  // level 0 with sections present leaves it open, so it can still be switched on.
  CaseAnalytique->setEnabled(!(FAnaPresent && anaActive));
  GroupeAnalytique->setEnabled(false);
  FEtat.VentilerAnaAuto = false;

  EcrireValeursCabinet();

  TKELTable* dossiers = DataModuleBDDCommun().TableDOSSIER();
  if (dossiers) {
    if (!dossiers->Active()) dossiers->Open();
    // The key is the firm's code followed by the dossier's code, in that order.
    if (!dossiers->FindKey({Variant(CodeCabinetEnCours()), Variant(CodeDossierEnCours())}))
      throw EGestion(Format("Le code dossier \"%s\" n'est pas présent dans la base!", CodeDossierEnCours()));
  }

  AppliquerDroits();
  // The web-service tabs follow the firm's switches; without its row they keep their state.
  if (TKELTable* cabinets = DataModuleBDDCommun().TableCABINET(); cabinets && cabinets->Active() &&
                                                                 cabinets->FindKey({Variant(CodeCabinetEnCours())})) {
    // Set at each showing, which also undoes the hiding done by an earlier bank-only showing.
    Onglets->setTabVisible(oJedeclare, cabinets->FieldByName("CAB_WS_JDC").AsBoolean());
    Onglets->setTabVisible(oASPone, cabinets->FieldByName("CAB_WS_ASPONE").AsBoolean());
  }
  CasePasExprimeEuros->setChecked(FTable->FieldByName("PAR_PASEXPRIM_EURO").AsBoolean());
  // The new chart can be switched on once: the box is open only while the stored value is off.
  GroupeNouveauPlan->setEnabled(!FTable->FieldByName("PAR_UTIL_NPC").AsBoolean());
  // Has to follow the rights and the firm's switches, which could otherwise show Jedeclare or
  // ASPone again or hide Banque.
  if (FAfficherQueBanques) ModeBanques(true);
  FGestionnairesAttaches = true;
}

// Gathers the state of the controls into FEtat and leaves the decision to RPD::Fermer, which works
// on the table, that state and a few callbacks, without knowing the window. A false result keeps
// the window open.
bool TFormParamDossier::ConfirmerFermeture() {
  // Comes before the reads below, so that a field still being edited is dealt with before the
  // state is collected.
  TChampsLies::QuitterSaisie(this, true);
  FEtat.GroupeAnaActif = GroupeAnalytique->isEnabled();
  FEtat.AnalytiqueCoche = CaseAnalytique->isChecked();
  FEtat.AnaCharges = Case("PAR_ANA6")->isChecked();
  FEtat.AnaProduits = Case("PAR_ANA7")->isChecked();
  FEtat.AnaBilan = Case("PAR_ANA12345")->isChecked();
  FEtat.NouveauPlanActif = GroupeNouveauPlan->isEnabled();
  FEtat.NouveauPlanCoche = Case("PAR_UTIL_NPC")->isChecked();
  FEtat.OngletBanqueVisible = Onglets->isTabVisible(oBanque);
  TServicesParamDossier services;
  // The services are passed as functions so that each one runs only if and when the closing rules
  // call for it.
  services.DossierPublieWeb = [] { return DataModuleBDDCommun().EnregDossier().DOS_PUBLI_WEB; };
  services.FermerFicheAncree = [] { FermerFicheAncree(); };
  // Closing before opening forces the records to be read again, where Open alone would leave an
  // active table as it is.
  services.RouvrirTables = [this] {
    if (FTable->Active()) FTable->Close();
    FTable->Open();
  };
  return RPD::Fermer(*FTable, FEtat, services);
}

void TFormParamDossier::Fermee() {
  // The comparison avoids putting the record in edit and posting it when the box still agrees with
  // the stored value.
  if (CasePasExprimeEuros->isChecked() != FTable->FieldByName("PAR_PASEXPRIM_EURO").AsBoolean()) {
    EditerPD(*FTable);
    FTable->FieldByName("PAR_PASEXPRIM_EURO").SetAsBoolean(CasePasExprimeEuros->isChecked());
    FTable->Post();
  }
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  // With the analysis on, both section tables are opened if they are not yet; a null table is
  // skipped. With it off, they are left as they are.
  if (CaseAnalytique->isChecked())
    for (TKELTable* t : {compta.TableSECTION_ANA(), compta.TableSECTION_ANA_REV()})
      if (t && !t->Active()) t->Open();
  // The dossier's shared parameter table is a different object from FTable, so it is refreshed to
  // take in what this window has just stored.
  if (TKELTable* p = compta.TablePARAMETRE()) KELBdd::RafraichirTables({p});
  FGestionnairesAttaches = false;
  // Cleared together with the bank-only display, so that a later call to AfficherOnglet finds its
  // tabs and the upper bank panel again.
  FAfficherQueBanques = false;
  ModeBanques(false);
  MettreAJourTitreApplication();
}

// One window serves the whole program: the static pointer is handed to CreerFiche at each call and
// must be non-null afterwards, since it is dereferenced at once.
TFormParamDossier& FormParamDossier() {
  static TFormParamDossier* fiche = nullptr;
  CreerFiches().CreerFiche(fiche);
  return *fiche;
}

}  // namespace kel
