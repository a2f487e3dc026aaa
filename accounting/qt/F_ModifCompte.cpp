// The account creation and modification window (see F_ModifCompte.h).
#include "accounting/qt/F_ModifCompte.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>

#include "accounting/Analytique.h"
#include "accounting/CompteWeb.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/validation/TransfertCompte.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/KELChaine.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_KelFact.h"
#include "reports/ui/U_XLabel.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"
#include "accounting/qt/EditCompte.h"
#include "accounting/qt/F_AffectationCompteStock.h"
#include "accounting/qt/F_AutreCompteHT.h"
#include "accounting/qt/F_GestionRegroupementPC.h"
#include "accounting/qt/F_Unite.h"
#include "accounting/qt/OutilsComptesQt.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// ComboCA3 is filled with an empty entry followed by these codes, and the text itself is what goes
// to CPT_CA3. Display looks the stored text up again with findText; a stored code that is not in
// this list gives -1, which std::max turns into position 0, the empty entry.
const char* const CodesCA3[] = {"A1", "A2", "A3", "A4", "A5", "B1", "B2", "B3", "B4", "B5", "E1", "E2", "E3",
                                "E4", "E5", "E6", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9"};
// The codes are compared as text, not as numbers: "01" matches a stored "01" and not a stored "1".
// Positions carry no meaning, so an entry can be added anywhere after the blank one put in front
// by the constructor.
const char* const CodesCA12[] = {"00", "01", "02", "2A", "03", "3A", "3B", "3C", "3D", "04", "4B", "4D", "5A",
                                 "5B", "5C", "06", "6C", "07", "7B", "08", "8B", "09", "9A", "9B", "9C", "10",
                                 "AA", "AB", "AC", "11", "12", "13", "14", "I1", "I2", "I3", "I4", "I5", "I6"};
// Centralisation journals: caption and stored letter.
const std::pair<const char*, const char*> Centralisations[] = {{"Tous", "*"},   {"Aucun", "R"},  {"Achats", "A"},
                                                               {"Ventes", "V"}, {"Trésorerie", "T"}, {"Op. diverses", "O"}};
// The columns whose change on modification is copied to the web copy, in the order they are compared.
const char* const ColonnesSuivies[] = {"CPT_CATEG",    "CPT_LIB",        "CPT_LETTRABLE",       "CPT_JNL_CENTR", "CPT_ACT",
                                       "CPT_CPT_COL",  "CPT_REGROUP_EC", "TVA_CODE",            "CPT_COMPTE_REF",
                                       "CPT_INTERDIT_SAISIE", "CPT_ANA", "CR_CODE", "CPT_INTRA_COMM", "CPT_TYPE_TVA",
                                       "CPT_ECR_TYPE", "CPT_POSTE_LIB", "CPT_CH_LIBRE1", "CPT_CH_LIBRE2"};

void Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }
// True for an explicit yes and for nothing else, so a box closed in another way counts as a
// refusal. Callers rely on this to guard deletions.
bool Question(const std::string& Message) { return KelMessageDlg::Afficher(Message, mtInformation, mbYesNo) == mrYes; }

// Gives back a finished statement with the code written in place of :C. Being plain text, it can
// be counted, opened as a query, or run on both the dossier's base and the web copy. A statement
// with several parameters builds its own TParams instead, as EnregistrerUnites does.
std::string Avec(const std::string& Requete, const std::string& Code) {
  TParams params;
  params.CreateParam(ftUnknown, "C").SetValue(Variant(Code));
  return TKELQuery::SubstituerParametres(Requete, params);
}

// Table and Colonne are joined into the statement as they stand, and the callers pass literals for
// them; the code goes through Avec. The test counts the rows, so several rows with the same code
// also answer true.
bool ExisteCode(const std::string& Table, const std::string& Colonne, const std::string& Code) {
  return KELBdd::CompterNbEnregRequete("DB_D_COMPTA", Avec("SELECT " + Colonne + " FROM " + Table + " WHERE " + Colonne + " = :C",
                                                           Code)) > 0;
}

// The label of a code in a list of codes and labels (the query's first two columns) read once, again when
// Charger is set; empty for a code that is not there.
std::string LibelleEnMemoire(std::map<std::string, std::string>& Liste, bool& Charger, const char* Alias, const char* Requete,
                             const std::string& Code) {
  // An empty code answers before the list is read: an account without such a code costs no query,
  // and Charger stays set for the next call.
  if (Code.empty()) return {};
  if (Charger) {
    Liste.clear();
    // Keys are trimmed here and again at the lookup, so padding in the base or in the account's
    // column does not prevent a match. When two rows share a code, the later one gives the label.
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, Requete); !q->Eof(); q->Next())
      Liste[Trim(q->Fields()[0]->AsString())] = q->Fields()[1]->AsString();
    // Lowered after the whole list has been read. If the query throws, the flag stays up and the
    // next call starts over from a cleared list instead of using a partial one.
    Charger = false;
  }
  const auto trouve = Liste.find(Trim(Code));
  return trouve == Liste.end() ? std::string() : trouve->second;
}

// The factory lives inside the function, so it is built at the first call and can be registered
// from another unit's static initialisation whatever the order. While none has been registered it
// is empty, and tests as false.
TFabriqueCadreCompteImmo& FabriqueCadreImmo() {
  static TFabriqueCadreCompteImmo fabrique;
  return fabrique;
}

// A record chooser over a query; the chosen row's column, empty on cancel.
// The record chooser on a query's rows, its search box titled NomChamp (the first column's title when empty) and
// the typed search in capitals unless Majuscules is false.
std::string Choisir(const std::string& Alias, const std::string& Requete, const std::string& Champ, const TTitresColonnes& Titres,
                    const std::string& Position = std::string(), const std::string& NomChamp = std::string(),
                    bool Majuscules = true) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, Requete);
  // Puts the query on the account's present value so that the choice can start from it. The result
  // is not tested: a value that has gone from the table does not prevent choosing another one.
  if (!Position.empty()) q->Locate(Champ, {Variant(Position)}, 0);
  // An empty return stands both for a cancelled choice and for a query without rows, and the
  // callers take it as "change nothing". This is why emptying a column has its own button. Titres
  // must hold at least one title when NomChamp is empty, since its first one is then used.
  if (!ChoisirEnregListe(*q, {.NomChamp = NomChamp.empty() ? Titres.front().second : NomChamp, .Champ = Champ,
                              .Majuscule = Majuscules ? ecUpperCase : ecNormal, .Titres = Titres}) ||
      q->IsEmpty())
    return {};
  return q->FieldByName(Champ).AsString();
}

// The widget belongs to Parent, so nothing here deletes it. LectureSeule is given for the codes
// that are filled by a "..." button, which keeps free text out of their columns.
QLineEdit* Edit(QWidget* Parent, const char* Nom, bool LectureSeule = false) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Nom);
  e->setReadOnly(LectureSeule);
  return e;
}

// Service accounts answer first, whatever the dossier's settings. For a customer or a supplier the
// setting is asked before the search for an existing account already on that regime, and a true
// setting skips that search. The answer puts "E" in CPT_TYPE_TVA when an account is created.
bool TVAEncaissementParDefaut(const std::string& Code) {
  if (EstComptePrestations(Code) || EstCompteAchatPrestations(Code)) return true;
  if (TypeCompte(Code) == 'C') return SaisieEncaissementsClients() || ExisteClientTVAEncaissement();
  if (TypeCompte(Code) == 'F') return SaisieDecaissementsFournisseurs() || ExisteFournisseurTVAEncaissement();
  return false;
}

// A Boolean setting, or a letter one ("O" for on).
bool ParametreActif(TKELTable* Table, const char* Colonne) {
  // A missing table, a closed or empty one, or a column the table does not have all read as a
  // setting that is off, so callers need no test of their own before asking.
  if (Table == nullptr || !Table->Active() || Table->IsEmpty() || Table->FindField(Colonne) == nullptr) return false;
  const TField& f = Table->FieldByName(Colonne);
  return f.DataType() == ftBoolean ? f.AsBoolean() : Trim(f.AsString()) == "O";
}

// The text counterpart of ParametreActif: a setting that cannot be read gives an empty string,
// which the callers pass on as if nothing had been entered.
std::string ParametreTexte(TKELTable* Table, const char* Colonne) {
  return Table != nullptr && Table->Active() && Table->FindField(Colonne) != nullptr ? Table->FieldByName(Colonne).AsString()
                                                                                    : std::string();
}

}  // namespace

// Builds the pages and connects the controls without reading an account. The row arrives with
// SetTableCOMPTE and is shown by Preparer, in the order InstallerFenetreCompteQt follows. Widgets
// belong to their Qt parents. Handlers write to the row through Editer and the Modifier methods,
// which do nothing while FAffichage is set, so filling the controls does not look like typing.
TFormModifCompte::TFormModifCompte(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormModifCompte");
  resize(665, 356);
  Onglets = new QTabWidget(this);
  Onglets->setObjectName("PageControl");
  PageControl = Onglets;
  // The pages in their order: the member, its object name, its tab's title.
  const std::tuple<QWidget**, const char*, const char*> pages[] = {
      {&TabCompte, "TabSheetCompte", "Compte"},          {&TabTVA, "TabSheetTVA", "TVA"},
      {&TabAnaBud, "TabSheetAnaBud", "Analytique/Budgétaire"}, {&TabRelance, "TabSheetRelance", "Relance client"},
      {&TabQuantite, "TabSheetQuantite", "Quantité"},   {&TabPoste, "TabSheetPoste", "Poste"},
      {&TabChampsLibres, "TabSheetChampsLibres", "Champs libres"}, {&TabImmo, "TabSheetImmo", "Immobilisation"}};
  // The table holds the addresses of the members, so the loop can fill them. Its order is the
  // order of the tabs, and Preparer's own array of pages, indexed by OngletActif, follows the same
  // one: a page moved here must be moved there too.
  for (const auto& [page, nom, titre] : pages) {
    *page = new QWidget(Onglets);
    (*page)->setObjectName(nom);
    Onglets->addTab(*page, QString::fromUtf8(titre));
  }

  // ---- "Compte" ----
  auto* fc = new QFormLayout(TabCompte);
  EditCode = new TEditCompte(TabCompte);
  EditCode->setObjectName("EditCompte");
  fc->addRow(QString::fromUtf8("N° de compte"), EditCode);
  EditLibelle = Edit(TabCompte, "EditLibelle");
  EditLibelle->setMaxLength(50);
  fc->addRow(QString::fromUtf8("Intitulé"), EditLibelle);
  GroupLangue = new QGroupBox("Langue", TabCompte);
  GroupLangue->setObjectName("GroupBoxLangue");
  auto* ll = new QHBoxLayout(GroupLangue);
  EditLib1 = Edit(GroupLangue, "EditLib1");
  EditLib2 = Edit(GroupLangue, "EditLib2");
  ll->addWidget(EditLib1);
  ll->addWidget(EditLib2);
  fc->addRow(GroupLangue);
  auto* ligne = new QHBoxLayout;
  ComboLettrable = new QComboBox(TabCompte);
  ComboLettrable->setObjectName("ComboLettrable");
  ComboLettrable->addItems({"Oui", "Non"});
  ComboCentralisation = new QComboBox(TabCompte);
  ComboCentralisation->setObjectName("ComboCentralisation");
  // The caption is shown and the letter is kept as the item's data: choosing "Ventes" writes "V".
  // AfficherCompte goes the other way with findData, and a letter that is not in the list shows
  // the first entry, "Tous".
  for (const auto& [texte, lettre] : Centralisations) ComboCentralisation->addItem(QString::fromUtf8(texte), lettre);
  ligne->addWidget(new QLabel("Lettrable", TabCompte));
  ligne->addWidget(ComboLettrable);
  ligne->addWidget(new QLabel("Journal de centralisation", TabCompte));
  ligne->addWidget(ComboCentralisation);
  fc->addRow(ligne);
  auto* col = new QHBoxLayout;
  // Read-only, so a collective account can come from ChoisirCollectif, which filters what it
  // offers, or be removed by the "Aucun" button, but cannot be typed.
  EditCollectif = Edit(TabCompte, "EditCollectif", true);
  BtnCollectif = comptesqt::Bouton(TabCompte, "BtnCollectif", "...");
  BtnAucunCollectif = comptesqt::Bouton(TabCompte, "BtnAucunCollectif", "&Aucun");
  col->addWidget(EditCollectif);
  col->addWidget(BtnCollectif);
  col->addWidget(BtnAucunCollectif);
  fc->addRow("Collectif", col);
  CheckDetailRAN = new QCheckBox(QString::fromUtf8("Ne pas conserver le détail RAN"), TabCompte);
  CheckDetailRAN->setObjectName("CheckDetailRAN");
  CheckDAS2 = new QCheckBox("Compte pour la DAS2", TabCompte);
  CheckDAS2->setObjectName("CheckDAS2");
  MarqueDAS2 = new QLabel("?", TabCompte);
  MarqueDAS2->setObjectName("MarqueDAS2");
  MarqueDAS2->setToolTip(QString::fromUtf8(
      "L'activation de ce compte pour la DAS2 permet de l'ajouter dans les fiches tiers. Cette fiche tiers pourra être "
      "ajoutée dans l'DAZ DAS2 et les coordonnées d'adresse et de SIRET reportées sur l'imprimé déclaratif DAS2."));
  auto* cases = new QHBoxLayout;
  cases->addWidget(CheckDetailRAN);
  cases->addWidget(CheckDAS2);
  cases->addWidget(MarqueDAS2);
  cases->addStretch();
  fc->addRow(cases);
  GroupPlanEcheance = new QGroupBox(QString::fromUtf8("Plan échéancier"), TabCompte);
  GroupPlanEcheance->setObjectName("GroupBoxPlanEcheance");
  auto* lp = new QHBoxLayout(GroupPlanEcheance);
  EditPlanEcheance = Edit(GroupPlanEcheance, "EditPlanEcheance", true);
  LabelPlanEcheance = new QLabel(GroupPlanEcheance);
  LabelPlanEcheance->setObjectName("LabelPlanEcheance");
  BtnPlanEcheance = comptesqt::Bouton(GroupPlanEcheance, "BtnPlanEcheance", "...");
  BtnAucunPlan = comptesqt::Bouton(GroupPlanEcheance, "BtnAucunPlan", "A&ucun");
  lp->addWidget(EditPlanEcheance);
  lp->addWidget(LabelPlanEcheance);
  lp->addWidget(BtnPlanEcheance);
  lp->addWidget(BtnAucunPlan);
  fc->addRow(GroupPlanEcheance);
  GroupDevise = new QGroupBox("Devise", TabCompte);
  GroupDevise->setObjectName("GroupBoxDevise");
  auto* ld = new QHBoxLayout(GroupDevise);
  EditDevise = Edit(GroupDevise, "EditDevise", true);
  BtnDevise = comptesqt::Bouton(GroupDevise, "BtnDevise", "...");
  BtnAucuneDevise = comptesqt::Bouton(GroupDevise, "BtnAucuneDevise", "&Aucun");
  ld->addWidget(EditDevise);
  ld->addWidget(BtnDevise);
  ld->addWidget(BtnAucuneDevise);
  fc->addRow(GroupDevise);
  auto* reg = new QHBoxLayout;
  EditRegroupement = Edit(TabCompte, "EditRegroupement");
  // Small letters and spaces are let through on purpose: the textEdited handler turns them into
  // capitals and "_". If the validator refused them, the keystroke would be lost before it could
  // be converted.
  EditRegroupement->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9_ ]*"), EditRegroupement));
  LabelRegroupement = new QLabel(TabCompte);
  LabelRegroupement->setObjectName("LabelRegroupement");
  BtnRegroupement = comptesqt::Bouton(TabCompte, "BtnRegroupement", "...");
  reg->addWidget(EditRegroupement);
  reg->addWidget(BtnRegroupement);
  BtnGestionRegroupement = comptesqt::Bouton(TabCompte, "BtnGestionRegroupement", "Gestion...");
  reg->addWidget(BtnGestionRegroupement);
  reg->addWidget(LabelRegroupement);
  fc->addRow("Regroupement", reg);
  LabelRadical = new QLabel("Radical de substitution pour la liasse/plaquette :", TabCompte);
  EditRadical = Edit(TabCompte, "EditRadical");
  EditRadical->setMaxLength(12);
  // Digits only, and the "*" of the expression also accepts an empty text, which is how a root is
  // removed.
  EditRadical->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), EditRadical));
  fc->addRow(LabelRadical, EditRadical);
  CheckInterdit = new QCheckBox("Interdire la saisie sur ce compte", TabCompte);
  CheckInterdit->setObjectName("CheckInterdit");
  BtnStock = comptesqt::Bouton(TabCompte, "BtnStock", "Affectation stock ...");
  auto* bas = new QHBoxLayout;
  bas->addWidget(CheckInterdit);
  bas->addWidget(BtnStock);
  fc->addRow(bas);

  // ---- "TVA" ----
  auto* ft = new QVBoxLayout(TabTVA);
  GroupCompteHT = new QGroupBox(QString::fromUtf8("Compte hors taxe associé"), TabTVA);
  GroupCompteHT->setObjectName("GroupBoxCompteHT");
  auto* lh = new QHBoxLayout(GroupCompteHT);
  EditCompteHT = new TEditCompte(GroupCompteHT);
  EditCompteHT->setObjectName("EditCompteHT");
  BtnCompteHT = comptesqt::Bouton(GroupCompteHT, "BtnCompteHT", "...");
  BtnMultiHT = comptesqt::Bouton(GroupCompteHT, "BtnMultiHT", "+");
  lh->addWidget(EditCompteHT);
  lh->addWidget(BtnCompteHT);
  lh->addWidget(BtnMultiHT);
  ft->addWidget(GroupCompteHT);
  GroupCodeTVA = new QGroupBox("Code TVA", TabTVA);
  GroupCodeTVA->setObjectName("GroupBoxCodeTVA");
  auto* lt = new QHBoxLayout(GroupCodeTVA);
  EditCodeTVA = Edit(GroupCodeTVA, "EditCodeTVA");
  BtnCodeTVA = comptesqt::Bouton(GroupCodeTVA, "BtnCodeTVA", "...");
  lt->addWidget(EditCodeTVA);
  lt->addWidget(BtnCodeTVA);
  ft->addWidget(GroupCodeTVA);
  GroupTypeTVA = new QGroupBox("Type de TVA", TabTVA);
  GroupTypeTVA->setObjectName("GroupBoxTypeTVA");
  auto* ly = new QHBoxLayout(GroupTypeTVA);
  ComboTypeTVA = new QComboBox(GroupTypeTVA);
  ComboTypeTVA->setObjectName("ComboTypeTVA");
  // The positions matter: "D" is 0 and "E" is 1, and both AfficherCompte and SortieCompteHT select
  // "E" with setCurrentIndex(1).
  ComboTypeTVA->addItems({"D", "E"});
  ComboTypeTVA->setToolTip(QString::fromUtf8("D pour TVA sur les débits E pour TVA sur les encaissements"));
  ly->addWidget(ComboTypeTVA);
  ft->addWidget(GroupTypeTVA);
  GroupReferences = new QGroupBox(QString::fromUtf8("Références déclarations"), TabTVA);
  GroupReferences->setObjectName("GroupBoxReferences");
  auto* lr = new QHBoxLayout(GroupReferences);
  LabelCA3 = new QLabel("CA3", GroupReferences);
  ComboCA3 = new QComboBox(GroupReferences);
  ComboCA3->setObjectName("ComboCA3");
  LabelCA12 = new QLabel("CA12", GroupReferences);
  ComboCA12 = new QComboBox(GroupReferences);
  ComboCA12->setObjectName("ComboCA12");
  // The blank entry must come first: position 0 is what AfficherCompte falls back to when the
  // column is empty or holds an unknown code.
  ComboCA3->addItem("");
  for (const char* c : CodesCA3) ComboCA3->addItem(c);
  ComboCA12->addItem("");
  for (const char* c : CodesCA12) ComboCA12->addItem(c);
  lr->addWidget(LabelCA3);
  lr->addWidget(ComboCA3);
  lr->addWidget(LabelCA12);
  lr->addWidget(ComboCA12);
  ft->addWidget(GroupReferences);
  CheckIntraComm = new QCheckBox("Autoliquidation (intra-communautaire,...)", TabTVA);
  CheckIntraComm->setObjectName("CheckIntraComm");
  ft->addWidget(CheckIntraComm);
  GroupMasque = new QGroupBox(QString::fromUtf8("Masque de saisie associé"), TabTVA);
  GroupMasque->setObjectName("GroupBoxMasque");
  auto* lm = new QHBoxLayout(GroupMasque);
  LabelMasque = new QLabel(GroupMasque);
  LabelMasque->setObjectName("LabelMasque");
  BtnMasque = comptesqt::Bouton(GroupMasque, "BtnMasque", "...");
  BtnAucunMasque = comptesqt::Bouton(GroupMasque, "BtnAucunMasque", "Aucun");
  lm->addWidget(LabelMasque, 1);
  lm->addWidget(BtnMasque);
  lm->addWidget(BtnAucunMasque);
  ft->addWidget(GroupMasque);
  ft->addStretch();

  // ---- "Analytique/Budgétaire" ----
  auto* fa = new QVBoxLayout(TabAnaBud);
  GroupAnalytique = new QGroupBox("Analytique", TabAnaBud);
  GroupAnalytique->setObjectName("GroupBoxAnalytique");
  auto* la = new QHBoxLayout(GroupAnalytique);
  CheckAnalytique = new QCheckBox("Gestion analytique", GroupAnalytique);
  CheckAnalytique->setObjectName("CheckAnalytique");
  EditCle = Edit(GroupAnalytique, "EditCle", true);
  BtnCle = comptesqt::Bouton(GroupAnalytique, "BtnCle", "...");
  BtnAucuneCle = comptesqt::Bouton(GroupAnalytique, "BtnAucuneCle", "&Aucune &clé");
  la->addWidget(CheckAnalytique);
  la->addWidget(EditCle);
  la->addWidget(BtnCle);
  la->addWidget(BtnAucuneCle);
  fa->addWidget(GroupAnalytique);
  GroupBudget = new QGroupBox(QString::fromUtf8("Budgétaire"), TabAnaBud);
  GroupBudget->setObjectName("GroupBoxBudget");
  auto* lb = new QHBoxLayout(GroupBudget);
  EditBudget = Edit(GroupBudget, "EditBudget", true);
  BtnBudget = comptesqt::Bouton(GroupBudget, "BtnBudget", "...");
  BtnAucunBudget = comptesqt::Bouton(GroupBudget, "BtnAucunBudget", "&Aucun &budget");
  lb->addWidget(EditBudget);
  lb->addWidget(BtnBudget);
  lb->addWidget(BtnAucunBudget);
  fa->addWidget(GroupBudget);
  fa->addStretch();

  // ---- "Relance client" ----
  auto* fr = new QFormLayout(TabRelance);
  ComboNiveauRelance = new QComboBox(TabRelance);
  ComboNiveauRelance->setObjectName("ComboNiveauRelance");
  ComboNiveauRelance->setEditable(true);
  // Levels 1 to 9 take positions 0 to 8 and "Sans relance" takes position 9. It has to stay last,
  // because the event filter selects it as count() - 1. PositionNiveauRelance and
  // NiveauRelancePosition convert between a position and the stored level.
  for (int i = 1; i <= 9; ++i) ComboNiveauRelance->addItem(QString::number(i));
  ComboNiveauRelance->addItem("Sans relance");
  fr->addRow("Prochain niveau de relances", ComboNiveauRelance);
  // In an editable combo the keys go to its inner line edit, so the filter is set there and
  // eventFilter compares against lineEdit(). That edit exists once setEditable(true) has run,
  // hence the order.
  ComboNiveauRelance->lineEdit()->installEventFilter(this);
  EditSeuilRelance = new TEditMonnaie(TabRelance);
  EditSeuilRelance->setObjectName("EditSeuilRelance");
  EditSeuilRelance->SetLongueurMax(15);
  fr->addRow("Relances au dessus de ", EditSeuilRelance);

  // ---- "Quantité" ----
  auto* fq = new QVBoxLayout(TabQuantite);
  auto* gq = new QGroupBox(QString::fromUtf8("Gestion des quantités"), TabQuantite);
  auto* lq = new QHBoxLayout(gq);
  RadioQteOui = new QRadioButton("Oui", gq);
  RadioQteOui->setObjectName("RadioQteOui");
  RadioQteNon = new QRadioButton("Non", gq);
  RadioQteNon->setObjectName("RadioQteNon");
  lq->addWidget(RadioQteOui);
  lq->addWidget(RadioQteNon);
  fq->addWidget(gq);
  LabelRestriction = new QLabel(TabQuantite);
  LabelRestriction->setObjectName("LabelRestriction");
  fq->addWidget(LabelRestriction);
  BtnUnites = comptesqt::Bouton(TabQuantite, "BtnUnites", "Gestion des unités...");
  fq->addWidget(BtnUnites);
  auto* grilles = new QHBoxLayout;
  // Both grids have the same layout: column 0 is the "Y" or "N" mark, column 1 the unit's code,
  // column 2 its label. Qt's headers are hidden and row 0 serves as the title row, which is why
  // the loops over units start at 1.
  for (QTableWidget** g : {&GrilleUnites1, &GrilleUnites2}) {
    *g = new QTableWidget(0, 3, TabQuantite);
    (*g)->setObjectName(g == &GrilleUnites1 ? "StringGridUnites1" : "StringGridUnites2");
    (*g)->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (*g)->setSelectionBehavior(QAbstractItemView::SelectRows);
    (*g)->verticalHeader()->hide();
    (*g)->horizontalHeader()->hide();
    grilles->addWidget(*g);
    (*g)->installEventFilter(this);
    const int numero = g == &GrilleUnites1 ? 1 : 2;
    // The grid's number is captured by value: g belongs to the loop and would no longer exist when
    // the double click comes.
    connect(*g, &QTableWidget::cellDoubleClicked, this,
            [this, numero](int r) { comptesqt::Executer([this, numero, r] { BasculerUnite(numero, r); }); });
  }
  fq->addLayout(grilles);

  // ---- "Poste" ----
  auto* fp = new QFormLayout(TabPoste);
  EditPosteLib = Edit(TabPoste, "EditPosteLib");
  EditPosteLib->setMaxLength(50);
  fp->addRow(QString::fromUtf8("Libellé simplifié"), EditPosteLib);
  MemoNotePoste = new QPlainTextEdit(TabPoste);
  MemoNotePoste->setObjectName("MemoNotePoste");
  fp->addRow("Note explicative", MemoNotePoste);

  // ---- "Champs libres" ----
  auto* fl = new QVBoxLayout(TabChampsLibres);
  auto* gl = new QGroupBox(QString::fromUtf8("Compte concerné"), TabChampsLibres);
  auto* lc = new QHBoxLayout(gl);
  RadioChampsOui = new QRadioButton("Oui", gl);
  RadioChampsOui->setObjectName("RadioChampsOui");
  RadioChampsNon = new QRadioButton("Non", gl);
  RadioChampsNon->setObjectName("RadioChampsNon");
  lc->addWidget(RadioChampsOui);
  lc->addWidget(RadioChampsNon);
  fl->addWidget(gl);
  CheckChampLibre1 = new QCheckBox("Champ libre 1", TabChampsLibres);
  CheckChampLibre1->setObjectName("CheckChampLibre1");
  LabelNature1 = new QLabel(TabChampsLibres);
  CheckChampLibre2 = new QCheckBox("Champ libre 2", TabChampsLibres);
  CheckChampLibre2->setObjectName("CheckChampLibre2");
  LabelNature2 = new QLabel(TabChampsLibres);
  fl->addWidget(CheckChampLibre1);
  fl->addWidget(LabelNature1);
  fl->addWidget(CheckChampLibre2);
  fl->addWidget(LabelNature2);
  fl->addStretch();

  // ---- "Immobilisation" ----
  auto* fi = new QVBoxLayout(TabImmo);
  // Without a registered factory the tab stays empty and FCadreImmo stays null; Preparer then
  // leaves FImmoAuto false, which Contexte hands on to the visibility rules.
  if (FabriqueCadreImmo()) FCadreImmo = FabriqueCadreImmo()(TabImmo);
  if (FCadreImmo) fi->addWidget(FCadreImmo->Widget());
  fi->addStretch();

  BitBtnOK = comptesqt::Bouton(this, "BitBtnOK", "&OK");
  BitBtnAnnuler = comptesqt::Bouton(this, "BitBtnAnnuler", "&Annuler");
  Navigateur = new QWidget(this);
  Navigateur->setObjectName("DBNavigator");
  auto* ln = new QHBoxLayout(Navigateur);
  ln->setContentsMargins(0, 0, 0, 0);
  BtnPremier = comptesqt::Bouton(Navigateur, "BtnPremier", "|<");
  BtnPrecedent = comptesqt::Bouton(Navigateur, "BtnPrecedent", "<");
  BtnSuivant = comptesqt::Bouton(Navigateur, "BtnSuivant", ">");
  BtnDernier = comptesqt::Bouton(Navigateur, "BtnDernier", ">|");
  for (QPushButton* b : {BtnPremier, BtnPrecedent, BtnSuivant, BtnDernier}) {
    b->setFixedWidth(28);
    ln->addWidget(b);
  }
  auto* droite = new QVBoxLayout;
  droite->addWidget(BitBtnOK);
  droite->addWidget(BitBtnAnnuler);
  droite->addStretch();
  droite->addWidget(Navigateur);
  auto* tout = new QHBoxLayout(this);
  tout->addWidget(Onglets, 1);
  tout->addLayout(droite);

  // ---- Events ----
  const auto surAction = [this](QAbstractButton* b, auto Action) {
    connect(b, &QAbstractButton::clicked, this, [Action] { comptesqt::Executer(Action); });
  };
  EditCode->OnExit = [this] { comptesqt::Executer([this] { SortieCode(); }); };
  // The filter is there for the focus coming in: EntreeCode then keeps the number as it was, and
  // SortieCode compares the new one with it.
  EditCode->installEventFilter(this);
  connect(EditCode, &QLineEdit::textChanged, this, [this] { AutoriserBtnOk(); });
  // textEdited comes from typing alone, while setText and clear raise textChanged. Writing to the
  // row hangs on the first, so showing an account changes nothing; the OK button hangs on the
  // second, because a label set by the program must enable it too.
  connect(EditLibelle, &QLineEdit::textEdited, this, [this](const QString& t) {
    ModifierChampSiDifferent("CPT_LIB", t.toStdString());
    AutoriserBtnOk();
  });
  connect(EditLibelle, &QLineEdit::textChanged, this, [this] { AutoriserBtnOk(); });
  EditLibelle->installEventFilter(this);
  connect(EditLib1, &QLineEdit::textEdited, this, [this](const QString& t) { ModifierChampSiDifferent("CPT_LIB1", t.toStdString()); });
  connect(EditLib2, &QLineEdit::textEdited, this, [this](const QString& t) { ModifierChampSiDifferent("CPT_LIB2", t.toStdString()); });
  // activated answers the user's choice and not setCurrentIndex, so neither the display of an
  // account nor the reset made inside ChangerLettrable comes back here.
  connect(ComboLettrable, &QComboBox::activated, this, [this] { comptesqt::Executer([this] { ChangerLettrable(); }); });
  connect(ComboCentralisation, &QComboBox::activated, this, [this](int i) {
    ModifierChampSiDifferent("CPT_JNL_CENTR", ComboCentralisation->itemData(i).toString().toStdString());
  });
  surAction(BtnCollectif, [this] { ChoisirCollectif(); });
  surAction(BtnAucunCollectif, [this] {
    ModifierChampSiDifferent("CPT_CPT_COL", "");
    EditCollectif->clear();
  });
  connect(CheckDetailRAN, &QCheckBox::clicked, this, [this](bool c) { ModifierBool("CPT_LET_NON_RAN", c); });
  // The row is written first, then AfficherPlanEcheance(false) reads the column back and shows the
  // code with its label, so the screen and the row cannot differ.
  surAction(BtnPlanEcheance, [this] {
    if (Code().empty()) return;
    const std::string plan = Choisir("DB_C_COMPTA", "SELECT PEC_CODE, PEC_LIB FROM PLAN_ECHEANCIER ORDER BY PEC_CODE", "PEC_CODE",
                                     {{"PEC_CODE", "Code"}, {"PEC_LIB", "Libellé"}});
    if (plan.empty()) return;
    ModifierChampSiDifferent("CPT_PEC_CODE", plan);
    AfficherPlanEcheance(false);
  });
  surAction(BtnAucunPlan, [this] {
    ModifierChampSiDifferent("CPT_PEC_CODE", "");
    AfficherPlanEcheance(false);
  });
  // Typing "ab 1" ends as "AB_1" in the edit and in the row. setText moves the cursor to the end,
  // so its position is put back for corrections in the middle of a code; the length does not
  // change, so the position stays right. setText raises no textEdited, hence no second pass.
  connect(EditRegroupement, &QLineEdit::textEdited, this, [this](const QString& t) {
    QString u = t.toUpper();
    u.replace(' ', '_');
    if (u != t) {
      const int p = EditRegroupement->cursorPosition();
      EditRegroupement->setText(u);
      EditRegroupement->setCursorPosition(p);
    }
    ModifierChampSiDifferent("CPT_REGROUP_EC", u.toStdString());
  });
  // The label is looked up when the entry is finished and not at each key, since a half-typed code
  // would match nothing.
  connect(EditRegroupement, &QLineEdit::editingFinished, this, [this] {
    LabelRegroupement->setText(QString::fromStdString(
        LibelleRegroupement(EditRegroupement->text().toStdString())));
  });
  // The row is written explicitly because setText alone would not do it: the edit's own handler
  // listens to typing. The label is also refreshed here, as no editingFinished follows a choice
  // made with the button.
  surAction(BtnRegroupement, [this] {
    const std::string r = Choisir("DB_D_COMPTA", "SELECT REG_CODE, REG_LIBELLE FROM REGROUPEMENT ORDER BY REG_CODE", "REG_CODE",
                                  {{"REG_CODE", "Regroupement"}, {"REG_LIBELLE", "Libellé"}}, Lire("CPT_REGROUP_EC"), "", false);
    if (r.empty()) return;
    ModifierChampSiDifferent("CPT_REGROUP_EC", r);
    EditRegroupement->setText(QString::fromStdString(r));
    LabelRegroupement->setText(QString::fromStdString(LibelleRegroupement(r)));
  });
  connect(EditRadical, &QLineEdit::textEdited, this, [this](const QString& t) { ModifierChampSiDifferent("CPT_ASSIMILE", t.toStdString()); });
  // The root's exit runs at each leaving of the edit, changed or not (see eventFilter).
  EditRadical->installEventFilter(this);
  connect(CheckDAS2, &QCheckBox::clicked, this, [this](bool c) {
    ModifierBool("CPT_DAS2", c);
    comptesqt::Executer([this] { CliquerInterdit(); });
  });
  connect(CheckInterdit, &QCheckBox::clicked, this, [this](bool c) {
    ModifierBool("CPT_INTERDIT_SAISIE", c);
    comptesqt::Executer([this] { CliquerInterdit(); });
  });
  EditCompteHT->OnExit = [this] { comptesqt::Executer([this] { SortieCompteHT(); }); };
  // The accounts offered use the same condition that AfficherOngletTVA gives to the edit's own
  // search, so the button and the edit propose the same list. It depends on the code as typed and
  // on whether that code is among FRacinesTTC.
  surAction(BtnCompteHT, [this] {
    const std::string choisi =
        Choisir("DB_D_COMPTA",
                "SELECT CPT_CODE, CPT_LIB, TVA_CODE FROM COMPTE WHERE " +
                    ConditionComptesHT(RacinesComptesHT(Code(), DansListeCodes(Code(), FRacinesTTC))) + " ORDER BY CPT_CODE",
                "CPT_CODE", {{"CPT_CODE", "Numéro"}, {"CPT_LIB", "Libellé"}, {"TVA_CODE", "Code TVA du HT"}},
                EditCompteHT->Texte(), "Numéro de compte");
    if (choisi.empty()) return;
    // The row is put in edit and the edit is filled, but CPT_COMPTE_REF is not written yet:
    // Enregistrer takes it from the edit, and stores an empty value when the column is closed for
    // this account.
    Editer();
    EditCompteHT->SetTexte(choisi);
  });
  connect(EditCodeTVA, &QLineEdit::editingFinished, this, [this] { comptesqt::Executer([this] { SortieCodeTVA(); }); });
  surAction(BtnCodeTVA, [this] { ChoisirCodeTVA(); });
  connect(ComboTypeTVA, &QComboBox::activated, this, [this] { ModifierChampSiDifferent("CPT_TYPE_TVA", ComboTypeTVA->currentText().toStdString()); });
  connect(ComboCA3, &QComboBox::activated, this, [this] { ModifierChampSiDifferent("CPT_CA3", ComboCA3->currentText().toStdString()); });
  connect(ComboCA12, &QComboBox::activated, this, [this] { ModifierChampSiDifferent("CPT_CA12", ComboCA12->currentText().toStdString()); });
  connect(CheckIntraComm, &QCheckBox::clicked, this, [this] { comptesqt::Executer([this] { CliquerIntraComm(); }); });
  surAction(BtnMasque, [this] { ChoisirMasque(); });
  surAction(BtnAucunMasque, [this] {
    ModifierChampSiDifferent("CPT_ECR_TYPE", "");
    LabelMasque->clear();
    BtnAucunMasque->setEnabled(false);
  });
  connect(CheckAnalytique, &QCheckBox::clicked, this, [this] { comptesqt::Executer([this] { CliquerAnalytique(); }); });
  // A "..." that writes the code chosen among a query's rows into the column and its edit, and the button
  // that clears both; with CodeRequis only once an account code is typed.
  const auto choixCode = [this, surAction](QPushButton* Choix, QPushButton* Aucun, QLineEdit* Edition, const char* Colonne,
                                           const char* Alias, const char* Requete, const char* Champ, bool CodeRequis,
                                           const TTitresColonnes& Titres, const char* NomChamp) {
    // Capturing by value copies the list of titles although it came in as a reference, so it
    // outlives this call. The column, query and alias are bare pointers and must stay literals, as
    // they are in the three calls below.
    surAction(Choix, [=, this] {
      if (CodeRequis && Code().empty()) return;
      const std::string c = Choisir(Alias, Requete, Champ, Titres, Lire(Colonne), NomChamp);
      if (c.empty()) return;
      ModifierChampSiDifferent(Colonne, c);
      Edition->setText(QString::fromStdString(c));
    });
    surAction(Aucun, [=, this] {
      ModifierChampSiDifferent(Colonne, "");
      Edition->clear();
    });
  };
  choixCode(BtnCle, BtnAucuneCle, EditCle, "CR_CODE", "DB_D_COMPTA", "SELECT CR_CODE, CR_LIB FROM CLE_REPARTITION ORDER BY CR_CODE",
            "CR_CODE", false, {{"CR_CODE", "Code"}, {"CR_LIB", "Libellé"}}, "Code clé de répartition");
  choixCode(BtnBudget, BtnAucunBudget, EditBudget, "BS_CODE", "DB_D_COMPTA",
            "SELECT BS_CODE, BS_LIB FROM BUDGET_SECTION ORDER BY BS_CODE", "BS_CODE", false,
            {{"BS_CODE", "Code"}, {"BS_LIB", "Libellé"}}, "N° de collectif");
  choixCode(BtnDevise, BtnAucuneDevise, EditDevise, "CPT_MON", "DB_C_COMMUN",
            "SELECT PARITES_CODE, PARITES_LIB, PARITES_ISO FROM PARITES ORDER BY PARITES_CODE", "PARITES_CODE", true,
            {{"PARITES_CODE", "Code"}, {"PARITES_LIB", "Libellé"}, {"PARITES_ISO", "Code ISO"}}, "Code");
  connect(ComboNiveauRelance->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { comptesqt::Executer([this] { SortieNiveauRelance(); }); });
  connect(ComboNiveauRelance, &QComboBox::activated, this, [this] { comptesqt::Executer([this] { SortieNiveauRelance(); }); });
  connect(EditSeuilRelance, &QLineEdit::textEdited, this, [this] {
    // The column is tested here because the code below goes straight to T().FieldByName, without
    // the test that Lire and the Modifier methods make.
    if (FAffichage || !Existe("CPT_SEUIL_REL")) return;
    // Read as the amount edit reads it ("12,5" or "12.5"); typed back as shown, the threshold keeps what the row
    // held, which may have more decimals than the edit shows, or none.
    const Currency saisi = EditSeuilRelance->MontantEnCoursSaisie();
    TField& champ = T().FieldByName("CPT_SEUIL_REL");
    // Example: the row held 12.345, which the edit shows with two decimals. Typing another amount
    // writes it; typing the shown amount back makes saisi equal to the rounded original, and
    // 12.345 is written again instead of the shorter figure.
    if (saisi == EditSeuilRelance->MontantDonne().Arrondir(2)) {
      // When the row already holds the original value, or is null as it was, nothing is written
      // and the row is not put in edit for no reason.
      const bool pareil = !FSeuilDonne ? champ.IsNull() : !champ.IsNull() && champ.AsFloat() == *FSeuilDonne;
      if (pareil) return;
      Editer();
      // A threshold that was absent goes back to null and not to zero, so an entry made and then
      // undone leaves the column as it was found.
      if (!FSeuilDonne) champ.Clear();
      else champ.SetAsFloat(*FSeuilDonne);
      return;
    }
    Editer();
    champ.SetAsFloat(saisi.EnDouble());
  });
  connect(RadioQteOui, &QRadioButton::clicked, this, [this] { comptesqt::Executer([this] { CliquerQuantite(true); }); });
  connect(RadioQteNon, &QRadioButton::clicked, this, [this] { comptesqt::Executer([this] { CliquerQuantite(false); }); });
  surAction(BtnUnites, [this] {
    // The ticks on screen may not be stored yet, and AfficherUnites rebuilds the grids from
    // UNITE_COMPTE. Those of the first grid are therefore kept by unit code, not by row number:
    // units added or removed in the window shift the rows.
    std::vector<std::string> tenues;
    for (int r = 1; r < GrilleUnites1->rowCount(); ++r)
      if (GrilleUnites1->item(r, 0) != nullptr && GrilleUnites1->item(r, 0)->text() == "Y")
        tenues.push_back(GrilleUnites1->item(r, 1)->text().toStdString());
    TFormUnite unites(this);
    ExecuterModal(unites);
    // Must be raised before AfficherUnites, which otherwise fills the grids from the list of units
    // read earlier.
    FListeUniteACharger = true;
    AfficherUnites();
    for (int r = 1; r < GrilleUnites1->rowCount(); ++r)
      if (GrilleUnites1->item(r, 1) != nullptr)
        GrilleUnites1->item(r, 0)->setText(
            std::find(tenues.begin(), tenues.end(), GrilleUnites1->item(r, 1)->text().toStdString()) != tenues.end() ? "Y" : "N");
  });
  connect(EditPosteLib, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (Existe("CPT_POSTE_LIB")) ModifierChampSiDifferent("CPT_POSTE_LIB", t.toStdString());
  });
  connect(RadioChampsOui, &QRadioButton::clicked, this, [this] { comptesqt::Executer([this] { CliquerChampsConcernes(true); }); });
  connect(RadioChampsNon, &QRadioButton::clicked, this, [this] { comptesqt::Executer([this] { CliquerChampsConcernes(false); }); });
  connect(CheckChampLibre1, &QCheckBox::clicked, this, [this] { comptesqt::Executer([this] { CliquerChampLibre(1); }); });
  connect(CheckChampLibre2, &QCheckBox::clicked, this, [this] { comptesqt::Executer([this] { CliquerChampLibre(2); }); });
  surAction(BtnStock, [this] {
    TFormAffectationCompteStock stock(this);
    stock.AfficherFeuille(Code());
  });
  surAction(BtnGestionRegroupement, [this] {
    TFormGestionRegroupementPC gestion(this);
    ExecuterModal(gestion);
    // Codes and labels may have changed in that window; the next label asked for reads
    // REGROUPEMENT again.
    FRegroupementsACharger = true;
  });
  surAction(BtnMultiHT, [this] {
    // The account is stored first: the alternative accounts hang on its code.
    if (VerifierEtEnregistrer() != 1) return;
    TFormAutreCompteHT autres(this);
    autres.AfficherFeuille(Code(), Trim(EditLibelle->text().toStdString()), false, EditCompteHT->Texte(), FCptHtAuto);
    // The flags come before the display: this one makes AfficherOngletTVA count the other accounts
    // again for the "+" button's bold type and hint. FFaireMajCptHtAuto makes Enregistrer write
    // CPT_HT_AUTO and treat the account as changed.
    FNbCptHTACharger = true;
    FFaireMajCptHtAuto = true;
    FCptHtAuto = autres.CptHtAuto();
    EditCompteHT->SetTexte(autres.CptCodeRef());
    AfficherOngletTVA();
  });
  // A plain text edit signals changes made by the program as well as typed ones. FAffichage,
  // raised while a note is loaded or cleared, tells them apart; without it, merely opening an
  // account would mark its note for storage.
  connect(MemoNotePoste, &QPlainTextEdit::textChanged, this, [this] {
    if (!FAffichage) FNoteModifiee = true;
  });
  surAction(BtnPremier, [this] { Deplacer(depPremier); });
  surAction(BtnPrecedent, [this] { Deplacer(depPrecedent); });
  surAction(BtnSuivant, [this] { Deplacer(depSuivant); });
  surAction(BtnDernier, [this] { Deplacer(depDernier); });
  surAction(BitBtnOK, [this] { CliquerOK(); });
  // Cancelling goes through reject to done, which is where the pending changes of the row are
  // dropped.
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
}

TFormModifCompte::~TFormModifCompte() = default;

// ---- The row ---------------------------------------------------------------------------------------------------

TKELTable& TFormModifCompte::T() const {
  // Direct use of the row without a table stops here with a message. Lire, LireBool and the
  // Modifier methods go through Existe first, so they answer empty or do nothing instead.
  if (FTable == nullptr) throw EGestion("Aucune table de comptes !");
  return *FTable;
}

// A column the table does not have reads as empty, so the display code can ask for optional
// columns without testing. A caller for whom absent and empty differ must ask Existe itself.
std::string TFormModifCompte::Lire(const char* Colonne) const {
  return Existe(Colonne) ? T().FieldByName(Colonne).AsString() : std::string();
}

bool TFormModifCompte::LireBool(const char* Colonne) const { return Existe(Colonne) && T().FieldByName(Colonne).AsBoolean(); }

bool TFormModifCompte::Existe(const char* Colonne) const { return FTable != nullptr && FTable->FindField(Colonne) != nullptr; }

// Call this before setting a field directly. A row being inserted is left in that state, since
// Creation() and the final Post depend on it. During display it does nothing, so filling the
// controls cannot open an edit.
void TFormModifCompte::Editer() {
  if (FAffichage || FTable == nullptr) return;
  if (T().State() != dsEdit && T().State() != dsInsert) T().Edit();
}

// Comparing first keeps an unchanged row out of edit: with nothing different there is nothing to
// post or to cancel. Enregistrer uses this to call it for several columns and then post if one of
// them really changed.
void TFormModifCompte::ModifierChampSiDifferent(const char* Colonne, const std::string& Valeur) {
  if (FAffichage || !Existe(Colonne) || T().FieldByName(Colonne).AsString() == Valeur) return;
  Editer();
  T().FieldByName(Colonne).SetAsString(Valeur);
}

// Unlike the text version it does not compare: a click on a box is taken as a change, and the row
// goes into edit even when the value is the same.
void TFormModifCompte::ModifierBool(const char* Colonne, bool Valeur) {
  if (FAffichage || !Existe(Colonne)) return;
  Editer();
  T().FieldByName(Colonne).SetAsBoolean(Valeur);
}

// The table is borrowed: the caller keeps it alive while the window is used. The language group
// depends on the table's structure and not on the account, so it is settled here once instead of
// at each display.
void TFormModifCompte::SetTableCOMPTE(TKELTable* Table) {
  if (Table == FTable) return;
  FTable = Table;
  GroupLangue->setVisible(Existe("CPT_LIB1"));
}

// Preparer turns this on by itself for a creation, where a number has to be typed whatever the
// caller asked.
void TFormModifCompte::SetModifNum(bool Valeur) {
  FModifNum = Valeur;
  EditCode->setEnabled(Valeur);
}

// The number as it stands in the edit, not in the row. While an existing account is being
// renumbered, the row keeps the old number until Enregistrer, so the two can differ; code that
// needs the stored one reads CPT_CODE or FOrigine.
std::string TFormModifCompte::Code() const { return Trim(EditCode->Texte()); }

// Read from the table's state, so it turns false as soon as the new row is posted. Code that runs
// after Post must have kept the answer beforehand, as Enregistrer does with insertion.
bool TFormModifCompte::Creation() const { return FTable != nullptr && FTable->State() == dsInsert; }

TRacinesTVA TFormModifCompte::Racines() const { return {FRacinesTTC, FRacinesInv6, FRacinesFranchise}; }

// Built anew at each call from the current settings, so a display method need not wonder whether
// it is out of date. ImmoAuto is the exception: it is decided once by Preparer.
TContexteCompte TFormModifCompte::Contexte() const {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  TContexteCompte c;
  c.GestionEcheances = GestionEcheancesActive();
  c.GestionQuantites = GestionQuantitesActive();
  c.DepensesRecettes = ParametreActif(compta.TablePARAMETRE(), "PAR_DEPENSES_RECETTES");
  c.Relances = ParametreActif(compta.TablePARAMETRE(), "PAR_REL_DOSSIER");
  c.PlanReference = PlanReferenceDossier();
  c.ImmoAuto = FImmoAuto;
  return c;
}

// ---- Showing ---------------------------------------------------------------------------------------------------

void TFormModifCompte::Preparer() {
  // Called once per opening, after the table, the right to change the number and OngletActif have
  // been set, because all three are read here. It resets what the window remembers, fills the
  // defaults of a new account, shows the row and chooses the first page and focus.
  TKELTable& t = T();
  FFaireMajCptHtAuto = false;
  GroupDevise->setVisible(MultiDevise());
  FRacinesTTC.clear();
  FRacinesInv6.clear();
  FRacinesFranchise.clear();
  ChargerRacinesParamTVA(FRacinesTTC, FRacinesInv6, FRacinesFranchise);
  FGestionBudget = ExisteBudget();
  FSupprimerChampsLibres = false;
  FNoteModifiee = false;
  FNoteASupprimer = false;
  // Four lists are marked as not read. Each is loaded when first needed and then kept while the
  // navigator goes from account to account, since Deplacer does not raise these flags.
  FPlanEchACharger = FNbCptHTACharger = FListeUniteACharger = FRegroupementsACharger = true;
  // Three conditions: a frame was built, automatic generation is on, and the level is active for
  // the dossier. The frame is tested first, so without one the other two are not asked.
  FImmoAuto = FCadreImmo && KELImmo::GenerationAutomatique() && KELFact::NivoActifPourDossier();
  FCodeCptEntre.clear();
  const bool creation = t.State() == dsInsert;
  Navigateur->setVisible(!creation);
  if (creation && !FModifNum) SetModifNum(true);
  EditCode->SetRechercheInc(!creation);
  const std::string code = Trim(t.FieldByName("CPT_CODE").AsString());
  FAffichage = true;
  EditCode->setText(QString::fromStdString(code));
  FAffichage = false;
  if (creation) {
    FAutoriserCompte = AutoriserCreationSansFct || EditCode->VerificationSecurite();
    // The label is proposed from the reference plan when the code is already known, the label
    // blank and the account not a customer or supplier. Those take theirs from the code itself
    // when the focus reaches the label, in eventFilter.
    if (!code.empty() && Trim(t.FieldByName("CPT_LIB").AsString()).empty() && !EstCompteTiers(code))
      t.FieldByName("CPT_LIB").SetAsString(LibelleRacineReference(code));
    setWindowTitle(QString::fromUtf8("Création de compte"));
    // Set on the row before AfficherCompte, so that the controls are filled from these defaults
    // and the snapshot of FOrigine includes them.
    t.FieldByName("CPT_LETTRABLE").SetAsString(LettrableParDefaut(code));
    FCptHtAuto = true;
    if (TVAEncaissementParDefaut(code)) t.FieldByName("CPT_TYPE_TVA").SetAsString("E");
  } else {
    setWindowTitle(QString::fromStdString("Modification du compte n° " + t.FieldByName("CPT_CODE").AsString()));
    // CPT_HT_AUTO as stored: true unless exactly one row holds the code.
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", Avec("SELECT CPT_HT_AUTO FROM COMPTE WHERE CPT_CODE = :C", code));
    FCptHtAuto = q->RecordCount() == 1 ? q->FieldByName("CPT_HT_AUTO").AsBoolean() : true;
  }
  AfficherCompte(false);
  BtnMultiHT->setVisible(GestionMultiHTActive());
  // The root already stored counts as accepted: VerifierRadicalSubstitution asks its question
  // again only when the edit differs from this value.
  FRadicalOrigine = Lire("CPT_ASSIMILE");
  AfficherPasDetailRAN();
  // OngletActif is a position in this array: 1 opens the VAT page, for instance. Visibility has
  // been settled by AfficherCompte just above, and a page hidden for this account falls back to
  // the first one.
  QWidget* pages[] = {TabCompte, TabTVA, TabAnaBud, TabRelance, TabQuantite, TabPoste, TabChampsLibres, TabImmo};
  QWidget* voulu = pages[OngletActif];
  Onglets->setCurrentWidget(OngletVisible(voulu) ? voulu : TabCompte);
  // A blank number that may be typed takes the focus; otherwise it goes to the label.
  if (FModifNum && code.empty()) EditCode->setFocus();
  else EditLibelle->setFocus();
  AutoriserBtnOk();
}

// Keeps the row as displayed, for Enregistrer to compare with: the former number, the former
// budget and the followed columns. Columns the table lacks are left out, and FOrigine.count() then
// skips them in the comparison.
void TFormModifCompte::Instantane() {
  FOrigine.clear();
  FOrigine["CPT_CODE"] = Lire("CPT_CODE");
  FOrigine["BS_CODE"] = Lire("BS_CODE");
  for (const char* c : ColonnesSuivies)
    if (Existe(c)) FOrigine[c] = Lire(c);
}

// Shows the row in all the controls. With ConserverUnites false the account is a new one on
// screen: the snapshot is taken, and units and note are read again. With true, as on leaving the
// code edit, ticked units and a note being typed are kept.
void TFormModifCompte::AfficherCompte(bool ConserverUnites) {
  // Leaving the code edit of an account being changed shows the same row again: the account as displayed stays
  // what OK compares with (the web copy's update, the analytics given up), whatever was typed before.
  const bool memeCompte = ConserverUnites && !Creation();
  const bool analytiqueAffichee = FAnalytiqueActive;
  if (!memeCompte) Instantane();
  if (!ConserverUnites) FUniteCharge = false;
  // Raised while the controls are filled, lowered before the Afficher methods below, which raise
  // it themselves where they need it. A return or a throw between the two would leave the handlers
  // silent, so keep this stretch simple.
  FAffichage = true;
  const std::string code = Code();
  EditLibelle->setText(QString::fromStdString(Lire("CPT_LIB")));
  EditLib1->setText(QString::fromStdString(Lire("CPT_LIB1")));
  EditLib2->setText(QString::fromStdString(Lire("CPT_LIB2")));
  ComboLettrable->setCurrentIndex(Lire("CPT_LETTRABLE") == "O" ? 0 : 1);
  const int centr = ComboCentralisation->findData(QString::fromStdString(Lire("CPT_JNL_CENTR")));
  ComboCentralisation->setCurrentIndex(centr < 0 ? 0 : centr);
  EditCollectif->setText(QString::fromStdString(Lire("CPT_CPT_COL")));
  EditDevise->setText(QString::fromStdString(Lire("CPT_MON")));
  EditRegroupement->setText(QString::fromStdString(Lire("CPT_REGROUP_EC")));
  LabelRegroupement->setText(QString::fromStdString(LibelleRegroupement(Lire("CPT_REGROUP_EC"))));
  CheckInterdit->setChecked(LireBool("CPT_INTERDIT_SAISIE"));
  CheckDAS2->setChecked(LireBool("CPT_DAS2"));
  EditCompteHT->SetTexte(Lire("CPT_COMPTE_REF"));
  EditCodeTVA->setText(QString::fromStdString(Lire("TVA_CODE")));
  ComboTypeTVA->setCurrentIndex(Lire("CPT_TYPE_TVA") == "E" ? 1 : 0);
  // findText gives -1 for a code that is not listed, which would leave the combo without a
  // selection; std::max brings it to the blank entry at 0.
  ComboCA3->setCurrentIndex(std::max(0, ComboCA3->findText(QString::fromStdString(Lire("CPT_CA3")))));
  ComboCA12->setCurrentIndex(std::max(0, ComboCA12->findText(QString::fromStdString(Lire("CPT_CA12")))));
  EditCle->setText(QString::fromStdString(Lire("CR_CODE")));
  EditBudget->setText(QString::fromStdString(Lire("BS_CODE")));
  ComboNiveauRelance->setCurrentIndex(PositionNiveauRelance(Existe("CPT_NIV_REL") ? T().FieldByName("CPT_NIV_REL").AsInteger() : 0));
  FSeuilDonne.reset();
  // The optional value separates an absent threshold from a threshold of zero, which the amount
  // edit shows in the same way. The edit's handler needs the difference to put back exactly what
  // was there.
  if (Existe("CPT_SEUIL_REL") && !T().FieldByName("CPT_SEUIL_REL").IsNull()) FSeuilDonne = T().FieldByName("CPT_SEUIL_REL").AsFloat();
  EditSeuilRelance->SetMontant(FSeuilDonne ? Currency::DepuisDouble(*FSeuilDonne) : Currency());
  (Lire("CPT_QTE") == "O" ? RadioQteOui : RadioQteNon)->setChecked(true);
  EditPosteLib->setText(QString::fromStdString(Lire("CPT_POSTE_LIB")));
  EditRadical->setText(QString::fromStdString(Lire("CPT_ASSIMILE")));
  FAffichage = false;

  AfficherAnalytiqueBudget();
  // AfficherAnalytiqueBudget has just recomputed the flag from the row, where the box may already
  // have been unticked. Putting the former value back keeps the fact that the account was under
  // analytics when opened; without it Enregistrer would not delete its analytic entries.
  if (memeCompte) FAnalytiqueActive = analytiqueAffichee;
  AfficherOngletTVA();
  AfficherRadicalSubstitution();
  AfficherOngletChampsLibres();
  AfficherPlanEcheance(false);
  // Comes before AfficherOngletQuantite, which loads the units only if the quantity tab is
  // visible: that visibility, and FCompteStock, are settled here.
  AfficherOngletsDivers();
  AfficherOngletQuantite();
  // Leaving the code edit shows the account again: a note being typed, or to be deleted, stays so.
  if (!ConserverUnites || (!FNoteModifiee && !FNoteASupprimer)) OuvrirNotePoste();
  if (!ConserverUnites) {
    FModificationUnite = false;
    // Kept for Enregistrer, which compares the category of this code with that of the stored one
    // to know whether the rows of BALANCE must follow.
    FCompteOrigine = code;
  }
}

std::string TFormModifCompte::LibelleRegroupement(const std::string& Code) {
  return LibelleEnMemoire(FRegroupements, FRegroupementsACharger, "DB_D_COMPTA", "SELECT REG_CODE, REG_LIBELLE FROM REGROUPEMENT",
                          Code);
}

// Loads the first note of type 1, the one with the lowest NC_CODE. FNoteCode left at 0 means there
// is none, and that a note typed now must be inserted and not updated.
void TFormModifCompte::OuvrirNotePoste() {
  FNoteCode = 0;
  FNoteModifiee = false;
  FNoteASupprimer = false;
  std::string note;
  // The number of the row and not the one in the edit: a stored note is filed under the stored
  // number, even while another is being typed.
  const std::string compte = Trim(Lire("CPT_CODE"));
  if (!compte.empty()) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Avec("SELECT NC_CODE, NC_NOTE FROM NOTES_COMPTE WHERE NC_TYP = 1 AND CPT_CODE = :C ORDER BY NC_CODE", compte));
    if (!q->Eof()) {
      FNoteCode = q->FieldByName("NC_CODE").AsInteger();
      note = KELMemo::Formater(q->FieldByName("NC_NOTE").AsString());
    }
  }
  // The former state is put back instead of false, so the method can also be called from within a
  // display that has already raised the flag.
  const bool ancien = FAffichage;
  FAffichage = true;
  // The base keeps CR LF line ends and the edit works with LF alone; EnregistrerNotePoste makes
  // the opposite change.
  MemoNotePoste->setPlainText(QString::fromStdString(note).replace("\r\n", "\n"));
  FAffichage = ancien;
}

// Runs after the account has been posted. A deletion comes first and ends the method, so a text
// typed before it is not stored. A new blank note makes no row, whereas a stored note that has
// been emptied is updated to an empty text.
void TFormModifCompte::EnregistrerNotePoste() {
  const std::string code = Code();
  if (FNoteASupprimer) {
    // The delete looks under the number the account had when it was shown. The current number
    // stands in when that one was blank, as for an account created without a proposed number.
    const std::string origine = Trim(FOrigine["CPT_CODE"]).empty() ? code : Trim(FOrigine["CPT_CODE"]);
    KELBdd::ExecuterSQL("DB_D_COMPTA", Avec("DELETE FROM NOTES_COMPTE WHERE NC_TYP = 1 AND CPT_CODE = :C", origine));
    FNoteCode = 0;
    FNoteASupprimer = false;
    FNoteModifiee = false;
    return;
  }
  if (!FNoteModifiee) return;
  const std::string note = MemoNotePoste->toPlainText().replace("\n", "\r\n").toStdString();
  if (FNoteCode == 0 && Trim(note).empty()) return;
  const bool nouvelle = FNoteCode == 0;
  if (nouvelle) {
    // NC_CODE is a plain key: the next one is taken.
    std::unique_ptr<TKELQuery> m = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT MAX(NC_CODE) AS M FROM NOTES_COMPTE");
    // With a highest key of 41 the new note takes 42; an empty table gives a null maximum, and the
    // first key is 1.
    FNoteCode = m->Eof() || m->FieldByName("M").IsNull() ? 1 : m->FieldByName("M").AsInteger() + 1;
  }
  // Run on the dossier's own engine, which writes the date in its own form (a date written as text in the
  // French short form is refused by a MariaDB server).
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      nouvelle ? "INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_NOTE, NC_COL, NC_DATE, NC_TYP) VALUES (:K, :C, :N, :L, :D, 1)"
               : "UPDATE NOTES_COMPTE SET CPT_CODE = :C, NC_NOTE = :N, NC_COL = :L, NC_DATE = :D, NC_TYP = 1 WHERE NC_CODE = :K",
      false);
  // Both statements use the same parameter names, so one filling serves the insert and the update.
  // The update also writes CPT_CODE, so that an edited note is filed under the new number of a
  // renumbered account.
  q->ParamByName("K").SetAsInteger(FNoteCode);
  q->ParamByName("C").SetAsString(code);
  q->ParamByName("N").SetAsString(note);
  q->ParamByName("L").SetAsString(CodeCollaborateur());
  q->ParamByName("D").SetAsDateTime(Now());
  q->ExecSQL();
  FNoteModifiee = false;
}

// The tab is hidden and not removed, so the positions of the others do not move. If the page
// hidden is the current one, Qt picks another, or none at all when no tab is left visible.
void TFormModifCompte::MontrerOnglet(QWidget* Onglet, bool Visible) { Onglets->setTabVisible(Onglets->indexOf(Onglet), Visible); }

bool TFormModifCompte::OngletVisible(QWidget* Onglet) const { return Onglets->isTabVisible(Onglets->indexOf(Onglet)); }

// The page is brought forward first, since a control on a page at the back cannot usefully take
// the focus. Either argument may be null, and a hidden page is not forced into view.
void TFormModifCompte::Activer(QWidget* Onglet, QWidget* Focus) {
  if (Onglet != nullptr && OngletVisible(Onglet)) Onglets->setCurrentWidget(Onglet);
  if (Focus != nullptr) Focus->setFocus();
}

// Decides the tabs and boxes that depend on the kind of account. It reads the number from the
// edit, so it must run again when the number is left, and it also runs after the entry ban is
// ticked, because that hides the post page.
void TFormModifCompte::AfficherOngletsDivers() {
  const std::string code = Code();
  const TContexteCompte c = Contexte();
  MontrerOnglet(TabRelance, OngletRelanceVisible(code, c));
  MontrerOnglet(TabQuantite, OngletQuantiteVisible(code, c));
  const bool immo = OngletImmoVisible(code, c);
  MontrerOnglet(TabImmo, immo);
  // The frame is placed on the stored number when there is one; during a creation whose row has no
  // number yet, the typed one is used.
  if (immo) FCadreImmo->Positionner(Trim(Lire("CPT_CODE")).empty() ? code : Trim(Lire("CPT_CODE")));
  // A post needs the column, a number, an account that is neither customer nor supplier, entry
  // allowed, and no client access mode. EstPoste comes last and is asked when all the rest holds.
  const bool poste = Existe("CPT_POSTE_LIB") && !code.empty() && !EstCompteTiers(code) && !CheckInterdit->isChecked() &&
                     !DataModuleBDDCommun().ModeAccesClient() && EstPoste(code);
  MontrerOnglet(TabPoste, poste);
  CheckDAS2->setVisible(CaseDAS2Visible(code, c));
  // isHidden tells what was explicitly asked of the widget. isVisible would also be false while
  // the window is not shown yet or another page is in front, so it would give the wrong answer
  // during Preparer.
  MarqueDAS2->setVisible(!CheckDAS2->isHidden());
  // Kept as a member because BasculerUnite applies the limit of one unit per quantity from it.
  FCompteStock = CompteStock(code, c.PlanReference);
  BtnStock->setVisible(FCompteStock);
  LabelRestriction->setText(QString::fromUtf8(FCompteStock ? "Sélectionnez une seule unité par quantité"
                                                           : "Pour un usage restrictif sélectionnez des unités."));
}

// Shows the VAT fields open for this account, then the entry mask. The autoliquidation state is
// read from the row and not from its box, so a caller must write the row before calling, as
// CliquerIntraComm does.
void TFormModifCompte::AfficherOngletTVA() {
  const std::string code = Code();
  const bool visible = OngletTVAVisible(code, FRacinesTTC);
  MontrerOnglet(TabTVA, visible);
  if (visible) {
    const TRacinesTVA r = Racines();
    const bool intra = LireBool("CPT_INTRA_COMM");
    // ColonneTVACompteBloquee is also what Enregistrer asks before storing the HT account and the
    // VAT code: those two, when hidden here, are stored empty. Change the rule in that function
    // and the display and the storage stay in step.
    const auto ouvert = [&](int Colonne) { return !ColonneTVACompteBloquee(Colonne, code, intra, r); };
    GroupCompteHT->setVisible(ouvert(ctvaCompteHT));
    if (GroupCompteHT->isHidden() == false) {
      EditCompteHT->WhereQueryCompte = ConditionComptesHT(RacinesComptesHT(code, DansListeCodes(code, FRacinesTTC)));
      // One grouped query counts the other HT accounts for the whole dossier, so moving with the
      // navigator does not query again. An account without any has no entry in the map and counts
      // as 0.
      if (FNbCptHTACharger) {
        FNbAutresComptesHT.clear();
        for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
                 "DB_D_COMPTA", "SELECT CPT_CODE, COUNT(ACH_CPT_CODE) AS NB FROM AUTRE_COMPTE_HT GROUP BY CPT_CODE");
             !q->Eof(); q->Next())
          FNbAutresComptesHT[Trim(q->FieldByName("CPT_CODE").AsString())] = q->FieldByName("NB").AsInteger();
        FNbCptHTACharger = false;
      }
      const auto trouve = FNbAutresComptesHT.find(code);
      const int n = trouve == FNbAutresComptesHT.end() ? 0 : trouve->second;
      QFont f = BtnMultiHT->font();
      f.setBold(n > 0);
      BtnMultiHT->setFont(f);
      BtnMultiHT->setToolTip(QString::fromStdString(IndicationMultiHT(n)));
    }
    GroupCodeTVA->setVisible(ouvert(ctvaCodeTVA));
    const bool ca3 = ouvert(ctvaCA3), ca12 = ouvert(ctvaCA12);
    LabelCA3->setVisible(ca3);
    ComboCA3->setVisible(ca3);
    LabelCA12->setVisible(ca12);
    ComboCA12->setVisible(ca12);
    // The frame stays while at least one of the two declarations is open, so an empty frame is not
    // shown.
    GroupReferences->setVisible(ca3 || ca12);
    CheckIntraComm->setVisible(ouvert(ctvaAutoliquidation));
    GroupTypeTVA->setVisible(ouvert(ctvaTypeTVA));
  }
  const bool masque = Existe("CPT_ECR_TYPE") && EstCompteTiers(code);
  GroupMasque->setVisible(masque);
  if (masque) {
    const std::string m = Lire("CPT_ECR_TYPE");
    std::string texte;
    if (!m.empty()) {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_D_COMPTA", Avec("SELECT ET_LIB FROM ECRITURE_TYPE WHERE ET_MASQUE_SAISIE = TRUE AND ET_CODE = :C", m));
      // A mask code that no longer exists is shown as a message instead of a blank. As the text is
      // not empty, the "Aucun" button stays enabled below and the dead code can be removed.
      texte = q->Eof() ? "!!! Code écriture type inexistant: " + m + " !!!" : q->FieldByName("ET_LIB").AsString();
    }
    LabelMasque->setText(QString::fromStdString(texte));
    BtnAucunMasque->setEnabled(!texte.empty());
  }
  const bool ancien = FAffichage;
  FAffichage = true;
  CheckIntraComm->setChecked(LireBool("CPT_INTRA_COMM"));
  FAffichage = ancien;
}

// Depends on the number and on the "Lettrable" combo, position 0 being "Oui". It must therefore
// run after AfficherCompte has filled that combo, and again when the combo changes.
void TFormModifCompte::AfficherPasDetailRAN() {
  const bool visible = DetailRANVisible(Code(), ComboLettrable->currentIndex() == 0);
  CheckDetailRAN->setVisible(visible);
  if (visible) {
    const QSignalBlocker b(CheckDetailRAN);
    CheckDetailRAN->setChecked(LireBool("CPT_LET_NON_RAN"));
  }
}

// For a customer or supplier the edit is hidden and emptied. clear() raises no textEdited, so
// CPT_ASSIMILE itself is not written from here.
void TFormModifCompte::AfficherRadicalSubstitution() {
  const bool visible = !EstCompteTiers(Code());
  LabelRadical->setVisible(visible);
  EditRadical->setVisible(visible);
  if (!visible) EditRadical->clear();
}

// Effacer is for SortieCode: a new number may no longer accept a plan, and the column is then
// emptied with its edit. The other callers pass false, so merely showing an account does not
// modify its row.
void TFormModifCompte::AfficherPlanEcheance(bool Effacer) {
  const bool visible = PlanEcheanceVisible(Code(), Contexte());
  GroupPlanEcheance->setVisible(visible);
  if (visible) {
    const std::string plan = Lire("CPT_PEC_CODE");
    EditPlanEcheance->setText(QString::fromStdString(plan));
    LabelPlanEcheance->setText(QString::fromStdString(LibelleEnMemoire(
        FPlansEcheance, FPlanEchACharger, "DB_C_COMPTA", "SELECT PEC_CODE, PEC_LIB FROM PLAN_ECHEANCIER", plan)));
  } else if (Effacer) {
    if (!Lire("CPT_PEC_CODE").empty()) ModifierChampSiDifferent("CPT_PEC_CODE", "");
    EditPlanEcheance->clear();
    LabelPlanEcheance->clear();
  }
}

void TFormModifCompte::AfficherAnalytiqueBudget() {
  const std::string code = Code();
  const bool soumis = !code.empty() && CompteSoumisAnalytique(code);
  const bool analytique = GestionAnalytiqueActive() && soumis;
  GroupAnalytique->setVisible(analytique);
  // A new account subject to analytics starts with them on. The field is set directly, without
  // Editer, as the row is already being inserted.
  if (analytique && Creation() && Lire("CPT_ANA") != "O") T().FieldByName("CPT_ANA").SetAsString("O");
  // States whether the account was under analytics when shown. CliquerAnalytique uses it to ask
  // before the tick is removed, and Enregistrer to know that entries are to be deleted.
  FAnalytiqueActive = soumis && Lire("CPT_ANA") == "O";
  const bool budget = BudgetVisible(code, AutoriserFonctionDossier(CodeCollaborateur(), "CBGT", CodeDossierEnCours()), FGestionBudget);
  GroupBudget->setVisible(budget);
  MontrerOnglet(TabAnaBud, budget || soumis);
  // The box is set from the row with its signals blocked, then the key's three controls follow the
  // box: a distribution key can be chosen only while analytics are ticked.
  const QSignalBlocker b(CheckAnalytique);
  CheckAnalytique->setChecked(Lire("CPT_ANA") == "O");
  for (QWidget* w : {static_cast<QWidget*>(EditCle), static_cast<QWidget*>(BtnCle), static_cast<QWidget*>(BtnAucuneCle)})
    w->setEnabled(CheckAnalytique->isChecked());
}

// The first field's setting governs the whole page: with it off the page is hidden even if the
// second field is managed. The second has its own setting on top. Either one concerning this
// account is enough to show the page, and the one that does not is greyed.
void TFormModifCompte::AfficherOngletChampsLibres() {
  const std::string code = Code();
  TKELTable* ps = DataModuleBDDCompta().TablePARAMETRE_SAISIE();
  const bool gestion1 = ParametreActif(ps, "PS_CHAMP_LIBRE1_GESTION"), gestion2 = ParametreActif(ps, "PS_CHAMP_LIBRE2_GESTION");
  const bool concerne1 = ChampLibreConcerne(ParametreTexte(ps, "PS_CHAMP_LIBRE1_TYPE_CPT"), code);
  const bool concerne2 = ChampLibreConcerne(ParametreTexte(ps, "PS_CHAMP_LIBRE2_TYPE_CPT"), code);
  const bool visible = !code.empty() && gestion1 && (concerne1 || concerne2);
  MontrerOnglet(TabChampsLibres, visible);
  if (!visible) return;
  CheckChampLibre1->setEnabled(concerne1);
  CheckChampLibre2->setVisible(gestion2);
  LabelNature2->setVisible(gestion2);
  CheckChampLibre2->setEnabled(gestion2 && concerne2);
  const auto nature = [](const std::string& n) {
    return QString::fromUtf8(n == "T" ? "Nature du champ : Texte" : n == "M" ? "Nature du champ : Montant" : "");
  };
  LabelNature1->setText(nature(ParametreTexte(ps, "PS_CHAMP_LIBRE1_NATURE")));
  LabelNature2->setText(nature(ParametreTexte(ps, "PS_CHAMP_LIBRE2_NATURE")));
  const QSignalBlocker b1(RadioChampsOui), b2(CheckChampLibre1), b3(CheckChampLibre2);
  (LireBool("CPT_CH_LIBRE1") || LireBool("CPT_CH_LIBRE2") ? RadioChampsOui : RadioChampsNon)->setChecked(true);
  CheckChampLibre1->setChecked(LireBool("CPT_CH_LIBRE1"));
  CheckChampLibre2->setChecked(LireBool("CPT_CH_LIBRE2"));
}

// OK needs a number, a label that is not just spaces, and the permission SortieCode or Preparer
// recorded in FAutoriserCompte. It is called from the edits' textChanged as well as after the
// security check, since any of the three can change last.
void TFormModifCompte::AutoriserBtnOk() {
  BitBtnOK->setEnabled(!EditCode->text().isEmpty() && !Trim(EditLibelle->text().toStdString()).empty() && FAutoriserCompte);
}

void TFormModifCompte::AfficherOngletQuantite() {
  const bool oui = RadioQteOui->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(BtnUnites), static_cast<QWidget*>(GrilleUnites1),
                     static_cast<QWidget*>(GrilleUnites2), static_cast<QWidget*>(LabelRestriction)})
    w->setVisible(oui);
  // The units are read late, when quantities are on and their page can be seen. FUniteCharge
  // prevents a second reading, which would replace the ticks made on screen by the stored ones.
  if (oui && OngletVisible(TabQuantite) && !FUniteCharge) AfficherUnites();
}

// Fills both grids with all the units, ticked according to the account's rows in UNITE_COMPTE. The
// list of units is kept between accounts; the links are read at each call, so any tick not yet
// stored is lost unless the caller has set it aside.
void TFormModifCompte::AfficherUnites() {
  if (FListeUniteACharger) {
    FUnites.clear();
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT UN_CODE, UN_LIB FROM UNITE ORDER BY UN_CODE");
    for (; !q->Eof(); q->Next()) FUnites.emplace_back(Trim(q->FieldByName("UN_CODE").AsString()), q->FieldByName("UN_LIB").AsString());
    FListeUniteACharger = false;
  }
  const std::vector<std::pair<std::string, std::string>>& unites = FUnites;
  std::set<std::string> listes[2];
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", Avec("SELECT UN_CODE, UC_NUM_QTE FROM UNITE_COMPTE WHERE CPT_CODE = :C", Code()));
    // UC_NUM_QTE 1 goes to the first grid and any other number to the second. EnregistrerUnites
    // writes 1 and 2 in the same way.
    for (; !q->Eof(); q->Next()) listes[q->FieldByName("UC_NUM_QTE").AsInteger() == 1 ? 0 : 1].insert(Trim(q->FieldByName("UN_CODE").AsString()));
  }
  QTableWidget* grilles[] = {GrilleUnites1, GrilleUnites2};
  for (int g = 0; g < 2; ++g) {
    QTableWidget* grille = grilles[g];
    grille->clearContents();
    if (unites.empty()) {
      // With no unit at all, the first grid shows one message row and the second none. The message
      // is in row 0, which the loops over units skip, so it can neither be ticked nor stored.
      grille->setRowCount(g == 0 ? 1 : 0);
      if (g == 0) grille->setItem(0, 1, new QTableWidgetItem(QString::fromUtf8("Aucune unité disponible.")));
      continue;
    }
    grille->setRowCount(static_cast<int>(unites.size()) + 1);
    grille->setItem(0, 0, new QTableWidgetItem(""));
    grille->setItem(0, 1, new QTableWidgetItem(QString::fromUtf8("Unité")));
    grille->setItem(0, 2, new QTableWidgetItem(QString::fromUtf8("Libellé")));
    for (size_t i = 0; i < unites.size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      grille->setItem(r, 0, new QTableWidgetItem(listes[g].count(unites[i].first) ? "Y" : "N"));
      grille->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(unites[i].first)));
      grille->setItem(r, 2, new QTableWidgetItem(QString::fromStdString(unites[i].second)));
    }
  }
  FUniteCharge = true;
}

// Turns a mark from "Y" to "N" or back. Unticking needs no check. Ticking is refused when the
// other grid already has the same unit, and for a stock account when this grid already has another
// one. Nothing is written to the base before OK.
void TFormModifCompte::BasculerUnite(int Grille, int Ligne) {
  QTableWidget* grille = Grille == 1 ? GrilleUnites1 : GrilleUnites2;
  QTableWidget* autre = Grille == 1 ? GrilleUnites2 : GrilleUnites1;
  // Row 0 is the title row, or the message when there are no units, and is not a unit.
  if (Ligne < 1 || Ligne >= grille->rowCount() || grille->item(Ligne, 0) == nullptr) return;
  QTableWidgetItem* coche = grille->item(Ligne, 0);
  FModificationUnite = true;
  if (coche->text() == "Y") {
    coche->setText("N");
    return;
  }
  const QString unite = grille->item(Ligne, 1)->text();
  for (int r = 1; r < autre->rowCount(); ++r)
    if (autre->item(r, 1) != nullptr && autre->item(r, 1)->text() == unite && autre->item(r, 0)->text() == "Y") {
      Avertir("Impossible de sélectionner la même unité pour les deux quantités !");
      return;
    }
  if (FCompteStock) {
    bool refus = false;
    // For a stock account, "KG" cannot be ticked while "L" is: the user must untick the first
    // before taking the second, as the mark is not moved automatically.
    for (int r = 1; r < grille->rowCount(); ++r)
      if (r != Ligne && grille->item(r, 0) != nullptr && grille->item(r, 0)->text() == "Y") {
        Avertir("Pour les comptes stock, il n'est possible de sélectionner aucune ou qu'une seule unité par quantité.");
        refus = true;
      }
    if (refus) return;
  }
  coche->setText("Y");
}

// Choosing "Non" takes all the marks off on screen. Going back to "Oui" does not bring them back
// once the units have been loaded, because FUniteCharge stays true. The base changes on OK,
// through FModificationUnite.
void TFormModifCompte::CliquerQuantite(bool Oui) {
  ModifierChampSiDifferent("CPT_QTE", Oui ? "O" : "N");
  FModificationUnite = true;
  if (!Oui)
    for (QTableWidget* g : {GrilleUnites1, GrilleUnites2})
      for (int r = 1; r < g->rowCount(); ++r)
        if (g->item(r, 0) != nullptr) g->item(r, 0)->setText("N");
  if (Oui && !FUniteCharge) AfficherUnites();
  AfficherOngletQuantite();
}

// Rewrites all the account's links: one delete, then an insert for each ticked unit. When
// quantities are off, the delete is the only statement, which removes the links. The statements
// are prepared once as text and run as they are on the dossier's base, then on the web copy.
void TFormModifCompte::EnregistrerUnites(bool Web) {
  const std::string code = Code();
  // The columns are named: the web table has an auto-increment UC_ID beside them.
  std::vector<std::string> requetes = {Avec("DELETE FROM UNITE_COMPTE WHERE CPT_CODE = :C", code)};
  if (Lire("CPT_QTE") == "O") {
    QTableWidget* grilles[] = {GrilleUnites1, GrilleUnites2};
    for (int r = 1; r < GrilleUnites1->rowCount(); ++r)
      for (int g = 0; g < 2; ++g) {
        QTableWidget* grille = grilles[g];
        if (r >= grille->rowCount() || grille->item(r, 0) == nullptr || grille->item(r, 0)->text() != "Y") continue;
        TParams p;
        p.CreateParam(ftUnknown, "C").SetValue(Variant(code));
        p.CreateParam(ftUnknown, "U").SetValue(Variant(grille->item(r, 1)->text().toStdString()));
        // The first grid (g = 0) is stored as quantity 1 and the second as 2, the numbers
        // AfficherUnites sorts them by.
        p.CreateParam(ftUnknown, "N").SetAsInteger(g + 1);
        requetes.push_back(TKELQuery::SubstituerParametres(
            "INSERT INTO UNITE_COMPTE (CPT_CODE, UN_CODE, UC_NUM_QTE) VALUES (:C, :U, :N)", p));
      }
  }
  {
    // The delete and the inserts are in one write block, and Terminer is reached only if all of
    // them passed. The inner braces end this block before the web copy is dealt with.
    TBlocEcriture bloc = TBlocEcriture::SurBase(KELBdd::ObtenirBase("DB_D_COMPTA"), true);
    for (const std::string& r : requetes) KELBdd::ExecuterSQL("DB_D_COMPTA", r);
    bloc.Terminer();
  }
  if (Web) {
    // A failure on the web copy gives a warning and goes no further: the dossier's own links are
    // already written, and the rest of the storage continues.
    try {
      TKELDataBase& web = DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA();
      TBlocEcriture bloc = TBlocEcriture::SurBase(web, true);
      for (const std::string& r : requetes) KELBdd::ExecuterSQL(web, r);
      bloc.Terminer();
    } catch (const std::exception& e) {
      Avertir("Erreur lors de la mise à jour du compte web !\r\n\r\n" + MessageException(e));
    }
  }
}

// ---- Events ----------------------------------------------------------------------------------------------------

void TFormModifCompte::EntreeCode() { FCodeCptEntre = Code(); }

// Runs on leaving the number, and from CliquerOK when the focus is still there. It checks the
// right to the account, refuses a renumbering that forced amounts forbid, fills a new row's
// defaults, then shows again what depends on the number.
void TFormModifCompte::SortieCode() {
  // Refused by the security check, the number disables OK and nothing else is refreshed, so the
  // page keeps showing the former state until a permitted number is typed.
  if (!EditCode->VerificationSecurite()) {
    FAutoriserCompte = false;
    AutoriserBtnOk();
    return;
  }
  FAutoriserCompte = true;
  AutoriserBtnOk();
  const std::string code = Code();
  // The forced amounts are filed under the old number, so it is the old one that is searched and
  // whose category chooses the table. When rows exist, the old number is put back in the edit
  // before the message.
  if (!Creation() && !FCodeCptEntre.empty() && code != FCodeCptEntre) {
    const char categorie = TypeCompte(FCodeCptEntre);
    const bool client = categorie == 'C' && ExisteCode("CLT_MT_FORCE", "CMF_CPT", FCodeCptEntre);
    const bool fournisseur = categorie == 'F' && ExisteCode("FOURN_MT_FORCE", "FMF_CPT", FCodeCptEntre);
    if (client || fournisseur) {
      EditCode->SetTexte(FCodeCptEntre);
      EditCode->setFocus();
      Avertir(client ? "Le compte client a un (des) montant(s) forcé(s) de renseigné(s). \r\nPour modifier le compte, vous "
                       "devez supprimer ces montants dans les prélèvements clients !"
                     : "Le compte fournisseur a un (des) montant(s) forcé(s) de renseigné(s). \r\nPour modifier le compte, "
                       "vous devez supprimer ces montants dans les règlements fournisseurs !");
      AfficherPasDetailRAN();
      return;
    }
  }
  if (Creation()) {
    TKELTable& t = T();
    // A new row takes its number at once, so the display that follows reads the right data. An
    // existing row is not touched here: its number changes in Enregistrer, once all the checks
    // have passed.
    t.FieldByName("CPT_CODE").SetAsString(code);
    t.FieldByName("CPT_LETTRABLE").SetAsString(LettrableParDefaut(code));
    if (TVAEncaissementParDefaut(code)) t.FieldByName("CPT_TYPE_TVA").SetAsString("E");
    // Only a warning at this point. VerifierEtEnregistrer makes the refusal, and accepts a number
    // outside the plan when a substitution root is given.
    if (ControleComptesActif() && !CompteDansPlanReference(code, true))
      Avertir("Le compte ne fait pas partie du plan de référence !");
    if (Trim(t.FieldByName("CPT_LIB").AsString()).empty() && !EstCompteTiers(code))
      t.FieldByName("CPT_LIB").SetAsString(LibelleRacineReference(code));
  }
  // Before AfficherCompte, because with true it may empty the plan in the row, and the display
  // must then show the emptied column.
  AfficherPlanEcheance(true);
  AfficherCompte(true);
  // Hiding tabs may have left no current page; the first one is then taken.
  if (Onglets->currentIndex() < 0) Onglets->setCurrentWidget(TabCompte);
  AfficherPasDetailRAN();
  AutoriserBtnOk();
}

// An empty code is accepted and empties the column. An unknown one stays in the edit to be
// corrected, while the row keeps its previous code. VerifierEtEnregistrer tests the code again, so
// OK does not depend on this exit alone.
void TFormModifCompte::SortieCodeTVA() {
  const std::string code = Trim(EditCodeTVA->text().toStdString());
  EditCodeTVA->setText(QString::fromStdString(code));
  if (!code.empty() && !ExisteCode("TVA", "TVA_CODE", code)) {
    EditCodeTVA->setFocus();
    Avertir("Le code TVA n'existe pas !");
    return;
  }
  ModifierChampSiDifferent("TVA_CODE", code);
}

// A customer tied to a service sales account, or a supplier tied to a service purchase account,
// goes over to VAT on receipts, "E". The opposite is not done: another HT account leaves the type
// as it is, for the user to choose.
void TFormModifCompte::SortieCompteHT() {
  const std::string code = Code(), ht = EditCompteHT->Texte();
  if ((TypeCompte(code) == 'C' && EstComptePrestations(ht)) || (TypeCompte(code) == 'F' && EstCompteAchatPrestations(ht))) {
    ModifierChampSiDifferent("CPT_TYPE_TVA", "E");
    ComboTypeTVA->setCurrentIndex(1);
  }
}

// An empty root is fine. One that is in the reference plan goes on to the compatibility question;
// any other is refused and the focus comes back to the edit.
void TFormModifCompte::SortieRadical() {
  const std::string radical = EditRadical->text().toStdString();
  if (radical.empty()) return;
  if (CompteDansPlanReference(radical, false)) {
    VerifierRadicalSubstitution();
    return;
  }
  // The button whose press took the focus away is not pressed after all: the window stays open on the root,
  // whichever button it was (OK, Annuler, the navigator).
  auto* bouton = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
  // The button that took the focus has to be read before this call, which moves the focus back to
  // the edit.
  EditRadical->setFocus();
  // Reserved to a loss of focus by the mouse: a button reached with the Tab key has no press under
  // way to cancel. A button of another window is left alone.
  if (bouton != nullptr && FSortieRadicalSouris && bouton->window() == this) AnnulerClicEnCours(*bouton);
  Avertir("Le radical assimilé ne fait pas partie du plan de référence !");
}

void TFormModifCompte::AnnulerClicEnCours(QAbstractButton& Bouton) {
  // The press still to come is the one that left the edit: at its release the button is no longer down, so the
  // release makes no click. A second press means that release was lost (the warning's box took it): the watch
  // ends there and the new press acts as usual.
  class TClicAnnule : public QObject {
  public:
    using QObject::QObject;
    // The filter acts and returns false, so the button still receives its event. Setting it up
    // before the release arrives is what prevents the click. deleteLater is used because the
    // object is still running its own method.
    bool eventFilter(QObject* Objet, QEvent* Event) override {
      const bool relache = Event->type() == QEvent::MouseButtonRelease;
      // The counter goes up on presses alone. The expected press brings it to 1 and passes;
      // another one makes 2 and ends the watch.
      const bool nouvelle = Event->type() == QEvent::MouseButtonPress && ++FPressions > 1;
      if (relache || nouvelle) {
        static_cast<QAbstractButton*>(Objet)->setDown(false);
        Objet->removeEventFilter(this);
        deleteLater();
      }
      return false;
    }

  private:
    int FPressions = 0;
  };
  // The button is the parent, so a watch still waiting when the window is destroyed goes with it.
  Bouton.installEventFilter(new TClicAnnule(&Bouton));
}

// A last lettering code in CPT_DER_LET means lettered entries, and the account must then stay
// letterable: the combo goes back to "Oui" before the column is written, so "N" does not reach the
// row.
void TFormModifCompte::ChangerLettrable() {
  if (ComboLettrable->currentIndex() == 1 && !Trim(Lire("CPT_DER_LET")).empty()) {
    Avertir("Opération impossible : des écritures de ce compte sont lettrées !");
    ComboLettrable->setCurrentIndex(0);
  }
  ModifierChampSiDifferent("CPT_LETTRABLE", ComboLettrable->currentIndex() == 0 ? "O" : "N");
  AfficherPasDetailRAN();
}

// The row is written before the display, because AfficherOngletTVA takes the autoliquidation state
// from it to decide which fields are open.
void TFormModifCompte::CliquerIntraComm() {
  if (FAffichage) return;
  ModifierBool("CPT_INTRA_COMM", CheckIntraComm->isChecked());
  AfficherOngletTVA();
}

// Nothing is deleted here: the answer only settles CPT_ANA. The analytic entries go in
// Enregistrer, so cancelling the window keeps them.
void TFormModifCompte::CliquerAnalytique() {
  for (QWidget* w : {static_cast<QWidget*>(EditCle), static_cast<QWidget*>(BtnCle), static_cast<QWidget*>(BtnAucuneCle)})
    w->setEnabled(CheckAnalytique->isChecked());
  // The fields below are set directly, without the Modifier methods, so the row must already be in
  // edit.
  Editer();
  if (CheckAnalytique->isChecked()) {
    T().FieldByName("CPT_ANA").SetAsString("O");
    return;
  }
  // The question is asked when the account was under analytics as displayed and is not being
  // created; otherwise there is nothing stored to lose. On a refusal the column, the box and the
  // key's controls all go back to the ticked state.
  if (FAnalytiqueActive && !Creation() &&
      !Question("ATTENTION ! Vous venez de retirer un compte de la gestion analytique\r\nCette opération va supprimer toute "
                "la saisie analytique sur ce compte.\r\nVoulez vous continuer ?")) {
    T().FieldByName("CPT_ANA").SetAsString("O");
    const QSignalBlocker b(CheckAnalytique);
    CheckAnalytique->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(EditCle), static_cast<QWidget*>(BtnCle), static_cast<QWidget*>(BtnAucuneCle)})
      w->setEnabled(true);
    return;
  }
  T().FieldByName("CPT_ANA").SetAsString("N");
  // The distribution key has no use without analytics, so it is emptied in the row and on screen
  // together.
  T().FieldByName("CR_CODE").SetAsString("");
  EditCle->clear();
}

void TFormModifCompte::CliquerInterdit() {
  if (CheckInterdit->isChecked()) {
    if (Existe("CPT_POSTE_LIB")) {
      ModifierChampSiDifferent("CPT_POSTE_LIB", "");
      EditPosteLib->clear();
    } else {
      KELBdd::ExecuterSQL("DB_D_COMPTA", Avec("UPDATE COMPTE SET CPT_POSTE_LIB = '' WHERE CPT_CODE = :C", Code()));
    }
    // The note goes with the post, but only on OK: a cancelled window keeps it.
    FNoteASupprimer = true;
    const bool ancien = FAffichage;
    // Without the flag, clearing the memo would count as typing and mark the note as modified.
    FAffichage = true;
    MemoNotePoste->clear();
    FAffichage = ancien;
  }
  // The page of the post depends on the entry ban, so its visibility is worked out again after
  // each click, ticked or not.
  AfficherOngletsDivers();
}

// Switches both free fields at once, leaving alone a field that is greyed or hidden for this
// account. When CPT_ACT is "O", switching off is confirmed first, because Enregistrer will then
// erase what was entered in the lines.
void TFormModifCompte::CliquerChampsConcernes(bool Oui) {
  const auto ecrire = [this](bool Valeur) {
    if (CheckChampLibre1->isEnabled()) ModifierBool("CPT_CH_LIBRE1", Valeur);
    if (CheckChampLibre2->isEnabled() && CheckChampLibre2->isHidden() == false) ModifierBool("CPT_CH_LIBRE2", Valeur);
  };
  if (Oui) {
    ecrire(true);
    FSupprimerChampsLibres = false;
  } else if (Lire("CPT_ACT") != "O") {
    ecrire(false);
    FSupprimerChampsLibres = false;
  } else if (Question("ATTENTION ! Vous allez désactiver la gestion des champs libres pour ce compte. \r\nCette opération va "
                      "entraîner la suppression toute la saisie des champs libres sur ce compte.\r\nVoulez-vous continuer ?")) {
    ecrire(false);
    FSupprimerChampsLibres = true;
  } else {
    const QSignalBlocker b(RadioChampsOui);
    RadioChampsOui->setChecked(true);
    FSupprimerChampsLibres = false;
  }
  // Whatever branch was taken, the boxes are read back from the row, so a refusal or a field left
  // alone shows its true state.
  const QSignalBlocker b1(CheckChampLibre1), b2(CheckChampLibre2);
  CheckChampLibre1->setChecked(LireBool("CPT_CH_LIBRE1"));
  CheckChampLibre2->setChecked(LireBool("CPT_CH_LIBRE2"));
}

// One deletion flag serves both fields: Enregistrer looks at the boxes and erases only the field
// that is not ticked. A refusal ticks the box again before the columns are written, so the row
// does not change for it.
void TFormModifCompte::CliquerChampLibre(int Champ) {
  QCheckBox* box = Champ == 1 ? CheckChampLibre1 : CheckChampLibre2;
  if (Lire("CPT_ACT") == "O" && !box->isChecked()) {
    const std::string n = std::to_string(Champ);
    if (Question("ATTENTION ! Vous allez désactiver la gestion du champ libre " + n + " pour ce compte. \r\nCette opération va "
                 "entraîner la suppression toute la saisie dans le champ libre " + n + " sur ce compte.\r\nVoulez-vous continuer ?"))
      FSupprimerChampsLibres = true;
    else {
      const QSignalBlocker b(box);
      box->setChecked(true);
    }
  }
  ModifierBool("CPT_CH_LIBRE1", CheckChampLibre1->isChecked());
  ModifierBool("CPT_CH_LIBRE2", CheckChampLibre2->isChecked());
  // With both fields off the account is no longer concerned, and the radio button follows.
  if (!CheckChampLibre1->isChecked() && !CheckChampLibre2->isChecked()) {
    const QSignalBlocker b(RadioChampsNon);
    RadioChampsNon->setChecked(true);
  }
}

// Connected both to the end of typing and to a choice in the list, so it can run twice for one
// entry. The comparison before Editer makes the second run harmless and keeps an unchanged row out
// of edit.
void TFormModifCompte::SortieNiveauRelance() {
  if (!Existe("CPT_NIV_REL")) return;
  const QString texte = ComboNiveauRelance->currentText();
  const int position = ComboNiveauRelance->findText(texte);
  // The combo accepts free typing, so "12" can get here; it is not among the entries, and is
  // refused with a message.
  if (position < 0) {
    Avertir(Format("Niveau \"%s\" incorrect", texte.toStdString()));
    ComboNiveauRelance->setCurrentIndex(0);
    return;
  }
  if (T().FieldByName("CPT_NIV_REL").AsInteger() == NiveauRelancePosition(position)) return;
  Editer();
  T().FieldByName("CPT_NIV_REL").SetAsInteger(NiveauRelancePosition(position));
}

// The query brings all the collective accounts except the bare "40" and "41", and a filter then
// keeps those CollectifPropose allows for this code. The code is captured by value, as the filter
// keeps running while the chooser is open.
void TFormModifCompte::ChoisirCollectif() {
  const std::string code = Code();
  if (code.empty()) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_COL = TRUE AND CPT_CODE <> '40' AND CPT_CODE <> '41' ORDER BY CPT_CODE");
  q->FieldByName("CPT_CODE").SetDisplayLabel("N° de compte");
  q->FieldByName("CPT_LIB").SetDisplayLabel("Libellé");
  q->SetOnFilterRecord([code](TMemTable& D, bool& Accepte) { Accepte = CollectifPropose(code, D.FieldByName("CPT_CODE").AsString()); });
  q->SetFiltered(true);
  // The emptiness is tested after the filter is on: when no collective suits the account, there is
  // no row to read.
  if (!ChoisirEnregListe(*q, {.NomChamp = "N° de collectif", .Majuscule = ecUpperCase}) || q->IsEmpty()) return;
  const std::string collectif = q->FieldByName("CPT_CODE").AsString();
  ModifierChampSiDifferent("CPT_CPT_COL", collectif);
  EditCollectif->setText(QString::fromStdString(collectif));
}

void TFormModifCompte::ChoisirCodeTVA() {
  const std::string choisi = Choisir("DB_D_COMPTA", "SELECT DISTINCT TVA_CODE, TVA_LIB FROM TVA", "TVA_CODE",
                                     {{"TVA_CODE", "Code TVA"}, {"TVA_LIB", "Libellé"}}, Trim(EditCodeTVA->text().toStdString()),
                                     "Code de TVA");
  if (choisi.empty()) return;
  ModifierChampSiDifferent("TVA_CODE", choisi);
  EditCodeTVA->setText(QString::fromStdString(choisi));
}

void TFormModifCompte::ChoisirMasque() {
  // A dossier whose VAT table holds no code, or only the one row it is delivered with, has no mask to offer.
  if (KELBdd::CompterNbEnregTable("DB_D_COMPTA", "TVA") <= 1) {
    Avertir("Il n'existe aucun code de TVA de paramétré sur le dossier !");
    return;
  }
  const std::string m = Lire("CPT_ECR_TYPE");
  if (!m.empty() && !ExisteCode("ECRITURE_TYPE", "ET_CODE", m)) throw EGestion(Format("Compte \"%s\" non trouvé !", m));
  // A mask window supplied by the caller takes precedence over the plain list. It receives the
  // present code by reference and leaves the chosen one there; false or an empty code changes
  // nothing.
  if (FicheModifMasques) {
    std::string code = m;
    if (!FicheModifMasques(code) || code.empty()) return;
    ModifierChampSiDifferent("CPT_ECR_TYPE", code);
    LabelMasque->setText(QString::fromStdString(
        KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "ECRITURE_TYPE", "ET_CODE", code, "ET_LIB")));
    BtnAucunMasque->setEnabled(true);
    return;
  }
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT ET_CODE, ET_LIB FROM ECRITURE_TYPE WHERE ET_MASQUE_SAISIE = TRUE ORDER BY ET_CODE");
  // Starts from the account's present mask, whose existence was checked above.
  if (!m.empty()) q->Locate("ET_CODE", {Variant(m)}, 0);
  if (!ChoisirEnregListe(*q, {.Titre = "Choix du masque de saisie", .NomChamp = "Libellé",
                              .Titres = {{"ET_CODE", "Code"}, {"ET_LIB", "Libellé"}}}) ||
      q->IsEmpty())
    return;
  ModifierChampSiDifferent("CPT_ECR_TYPE", q->FieldByName("ET_CODE").AsString());
  LabelMasque->setText(QString::fromStdString(q->FieldByName("ET_LIB").AsString()));
  BtnAucunMasque->setEnabled(true);
}

// Receives the events of the number, label, root and reminder level edits and of both unit grids.
// Returning true keeps the event from the widget; anything not dealt with ends in the base class.
bool TFormModifCompte::eventFilter(QObject* Objet, QEvent* Event) {
  // Leaving the root's edit: the edit takes its focus loss first, then the exit runs, knowing how it was left.
  // Another window or a popup taking the focus does not leave it.
  if (Objet == EditRadical && Event->type() == QEvent::FocusOut) {
    const Qt::FocusReason raison = static_cast<QFocusEvent*>(Event)->reason();
    if (raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason && isVisible() &&
        EditRadical->isVisibleTo(this)) {
      // Noted before SortieRadical runs, which uses it to decide whether a button press is to be
      // cancelled.
      FSortieRadicalSouris = raison == Qt::MouseFocusReason;
      // Returning true below stops the normal delivery, so the edit is given its focus loss by
      // hand. In the normal order the filter would run first, and the check could move the focus
      // back while the edit had not yet registered losing it.
      static_cast<QObject*>(EditRadical)->event(Event);
      comptesqt::Executer([this] { SortieRadical(); });
      return true;
    }
  }
  // A "*" typed in any control while the code is empty would start a search by label of nothing: it is dropped.
  if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->text() == "*" && EditCode->text().isEmpty())
    return true;
  if (Event->type() == QEvent::KeyPress && (Objet == GrilleUnites1 || Objet == GrilleUnites2) &&
      static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    // The space bar walks down the units, the double click ticks them.
    auto* grille = static_cast<QTableWidget*>(Objet);
    if (grille->currentRow() + 1 < grille->rowCount())
      grille->setCurrentCell(grille->currentRow() + 1, std::max(0, grille->currentColumn()));
    return true;
  }
  if (Event->type() == QEvent::KeyPress && Objet == ComboNiveauRelance->lineEdit()) {
    // A level is typed with digits; any other character means no reminder.
    const QString t = static_cast<QKeyEvent*>(Event)->text();
    // Typing "x" selects the last entry, "Sans relance", and the key is dropped. Digits, the dot
    // and keys without a printable character, such as Backspace, go through to the edit.
    if (!t.isEmpty() && t[0].isPrint() && !t[0].isDigit() && t != ".") {
      ComboNiveauRelance->setCurrentIndex(ComboNiveauRelance->count() - 1);
      return true;
    }
  }
  if (Event->type() == QEvent::FocusIn) {
    // No return here or after the label's default: the focus event must still reach the widget.
    if (Objet == EditCode) EntreeCode();
    // A new customer or supplier is named after its code by default.
    if (Objet == EditLibelle && Creation() && EstCompteTiers(Code()) && Trim(Lire("CPT_LIB")).empty()) {
      // The category letter is dropped: "CABC" gives "ABC". The field and the edit are both set,
      // because setText does not trigger the handler that writes the label.
      T().FieldByName("CPT_LIB").SetAsString(Code().substr(1));
      EditLibelle->setText(QString::fromStdString(Code().substr(1)));
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// Handles the keys that the focused control did not use.
void TFormModifCompte::keyPressEvent(QKeyEvent* Event) {
  // A "*" typed while the code is empty would start a search by label of nothing.
  if (Event->text() == "*" && EditCode->text().isEmpty()) return;
  TTypeDeplacement sens;
  if (DeplacementTouche(Event->key(), (Event->modifiers() & Qt::ShiftModifier) != 0, sens)) {
    // The cast goes from one enumeration to another, so TTypeDeplacement and TDeplacement must
    // keep the same values in the same order. Deplacer stores the account before it moves, as the
    // navigator's buttons do.
    comptesqt::Executer([this, sens] { Deplacer(static_cast<TDeplacement>(sens)); });
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

// ---- OK --------------------------------------------------------------------------------------------------------

void TFormModifCompte::CliquerOK() {
  // The last edit's exit runs before the checks.
  if (QWidget* f = focusWidget(); f == EditCode) SortieCode();
  else if (f == EditCodeTVA) SortieCodeTVA();
  // Taking the focus away from the control being edited runs its end of entry, including the
  // root's exit in eventFilter, so the checks below see the final values.
  BitBtnOK->setFocus();
  // 1 means stored and closes the window as accepted; 2 is a storage error and closes it as
  // cancelled; 0 is a refusal already explained to the user, and the window stays open.
  switch (VerifierEtEnregistrer()) {
    case 1: accept(); break;
    case 2: reject(); break;
    default: break;
  }
}

// Gives 1 when the root may be kept and 0 when the user declines it. A mix of a balance sheet
// account and a charge or product account needs a confirmation. Once accepted, the root becomes
// FRadicalOrigine, so leaving the edit and then pressing OK asks once.
int TFormModifCompte::VerifierRadicalSubstitution() {
  const std::string radical = EditRadical->text().toStdString(), code = Code();
  if (radical == FRadicalOrigine) return 1;
  std::string question;
  if ((EstCompteCharge(code) || EstCompteProduit(code)) && EstCompteBilan(radical))
    question = "ATTENTION ! Un compte de gestion vers un compte de bilan est incompatible ! \r\nEtes vous sûr ?";
  else if (EstCompteBilan(code) && (EstCompteCharge(radical) || EstCompteProduit(radical)))
    question = "ATTENTION ! Un compte de bilan vers un compte de gestion est incompatible ! \r\nEtes vous sûr ?";
  if (question.empty() || Question(question)) {
    FRadicalOrigine = radical;
    return 1;
  }
  // A declined root is removed from the row as well as from the edit; clear() alone would leave it
  // in CPT_ASSIMILE.
  ModifierChampSiDifferent("CPT_ASSIMILE", "");
  EditRadical->clear();
  EditRadical->setFocus();
  return 0;
}

// The common way to store, for OK, the navigator and the "+" button, with Enregistrer's result
// codes. The checks stop at the first failure. They read the controls and not what the exits
// concluded, since an exit may have been skipped or its warning ignored.
int TFormModifCompte::VerifierEtEnregistrer() {
  const int r = VerifierRadicalSubstitution();
  if (r != 1) return r;
  const bool modification = !Creation();
  const std::string code = Code(), radical = EditRadical->text().toStdString();
  // Gives the message, then shows the page and control to correct. The 0 it returns is handed
  // straight back by the checks.
  const auto refus = [&](const std::string& Message, QWidget* Onglet, QWidget* Focus) {
    Avertir(Message);
    Activer(Onglet, Focus);
    return 0;
  };
  if (!radical.empty() && !CompteDansPlanReference(radical, false))
    return refus("Le radical assimilé ne fait pas partie du plan de référence !", TabCompte, EditRadical);
  if (!EditCode->NumeroCorrect()) return refus("Numéro de compte comptable incorrect !", nullptr, nullptr);
  // A root that is given has just been found in the reference plan and stands for the account
  // there, so the number itself is required to be in the plan only when there is no root.
  if (ControleComptesActif() && radical.empty() && !CompteDansPlanReference(code, false))
    return refus(Format("Compte \"%s\" non présent dans le plan de référence \"%s\" !", code, PlanReferenceDossier()), nullptr, nullptr);
  const std::string codeTVA = Trim(EditCodeTVA->text().toStdString());
  // Tested only when the field can be seen: a code left in a hidden field is dropped by
  // Enregistrer if the column is closed, and need not block the user.
  if (GroupCodeTVA->isHidden() == false && OngletVisible(TabTVA) && !codeTVA.empty() && !ExisteCode("TVA", "TVA_CODE", codeTVA))
    return refus("Le code TVA n'existe pas !", TabTVA, EditCodeTVA);
  if (!CollectifCompatible(code, Lire("CPT_CPT_COL")))
    return refus("Le collectif n'est pas compatible avec le compte !", TabCompte, BtnCollectif);
  if (!Trim(EditPosteLib->text().toStdString()).empty() && codeTVA.empty() && OngletVisible(TabTVA) && OngletVisible(TabPoste) &&
      KelMessageDlg::Afficher("Vous allez créer un poste sans paramétrage de TVA, voulez-vous continuer ?", mtConfirmation,
                              mbYesNo) != mrYes) {
    // On "no" the focus goes to the first VAT field that is shown, the HT account and then the
    // code; with neither, only the page is brought forward.
    Activer(TabTVA, GroupCompteHT->isHidden() == false ? static_cast<QWidget*>(EditCompteHT)
                                                      : GroupCodeTVA->isHidden() == false ? EditCodeTVA : nullptr);
    return 0;
  }
  // The former number is examined, since the entries are filed under it. Keeping the same number
  // does not lead here, so the other data of such an account can still be changed.
  if (modification && !FOrigine["CPT_CODE"].empty() && Trim(FOrigine["CPT_CODE"]) != code &&
      (CompteAEcrituresValidees(Trim(FOrigine["CPT_CODE"])) || CompteAHistorique(Trim(FOrigine["CPT_CODE"]))))
    return refus("Impossible de modifier un compte possédant des écritures validées ou historisées !", TabCompte, EditCode);
  const std::string regroupement = EditRegroupement->text().toStdString();
  // Comes last because it can open a window that creates data: the user is not taken there while
  // another check might still refuse the account.
  if (!regroupement.empty() && !ExisteCode("REGROUPEMENT", "REG_CODE", regroupement)) {
    if (!Question("Le code regroupement saisi n'existe pas !\r\nVoulez-vous le créer ?")) {
      Activer(TabCompte, EditRegroupement);
      return 0;
    }
    TFormGestionRegroupementPC gestion(this);
    // Set before the window is shown, as the window requires.
    gestion.FCodeAjout = regroupement;
    ExecuterModal(gestion);
    FRegroupementsACharger = true;
  }
  return Enregistrer();
}

// Writes the account, then what depends on it: web copy, balance, units, analytics, free fields,
// note and fixed asset. Gives 1 when stored, 0 when the user can correct, 2 on another error. The
// dependent parts follow the try block, so they are not touched if the account could not be
// written.
int TFormModifCompte::Enregistrer() {
  TKELTable& t = T();
  const bool web = DossierWebConnecte(true);
  const std::string code = Code();
  bool changement = false, insertion = false;
  try {
    // Changes already made to an existing row are posted first. The columns derived from the
    // number and the VAT page are then compared, and the row goes back into edit only if one
    // differs. A new row skips this and is written by a single Post.
    if (t.State() == dsEdit) t.Post();
    ModifierChampSiDifferent("CPT_CODE", code);
    ModifierChampSiDifferent("CPT_CATEG", std::string(1, TypeCompte(code)));
    const TRacinesTVA r = Racines();
    const bool intra = LireBool("CPT_INTRA_COMM");
    // A field closed to this account is stored empty even if its hidden edit still holds a value,
    // for instance after the number was changed to another kind.
    ModifierChampSiDifferent("CPT_COMPTE_REF",
                             ColonneTVACompteBloquee(ctvaCompteHT, code, intra, r) ? std::string() : EditCompteHT->Texte());
    ModifierChampSiDifferent("TVA_CODE",
                             ColonneTVACompteBloquee(ctvaCodeTVA, code, intra, r) ? std::string() : Trim(EditCodeTVA->text().toStdString()));
    if (FFaireMajCptHtAuto) ModifierBool("CPT_HT_AUTO", FCptHtAuto);
    // Must be read before Post, after which the table is no longer in insert state and the
    // creation could not be recognised.
    insertion = t.State() == dsInsert;
    if (t.State() == dsEdit || t.State() == dsInsert) t.Post();
    if (!insertion) {
      changement = FFaireMajCptHtAuto;
      // Compares the row after storage with the snapshot taken at display; the first difference is
      // enough. A creation is not compared, as it is reported to the web copy by its own flag.
      for (const char* c : ColonnesSuivies)
        if (!changement && Existe(c) && FOrigine.count(c) && FOrigine[c] != Lire(c)) changement = true;
    }
    const bool renomme = !insertion && Trim(FOrigine["CPT_CODE"]) != code;
    if (renomme || changement || insertion) KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
    if (web) SynchroniserCompteWeb({insertion, code, Trim(FOrigine["CPT_CODE"]), changement});
  } catch (const std::exception& e) {
    // The cause is looked for in the data and not in the text of the exception, which depends on
    // the base: a blank label first, then a number already present. Both leave the window open for
    // a correction.
    if (Trim(Lire("CPT_LIB")).empty()) {
      Avertir("Le compte doit avoir un intitulé !");
      return 0;
    }
    if (KELBdd::CompterNbEnregRequete("DB_D_COMPTA", Avec("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = :C", code)) > 0) {
      Avertir("Le compte indiqué existe déjà !");
      return 0;
    }
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    return 2;
  }
  // What depends on the stored account.
  const std::string origine = Trim(FOrigine["CPT_CODE"]);
  // Tells the caller what was stored: old and new number, old and new budget, the old ones empty
  // for a creation. It is a list because the navigator can store several accounts in one opening.
  FEnregistres.push_back({insertion ? std::string() : origine, code, insertion ? std::string() : FOrigine["BS_CODE"], Lire("BS_CODE")});
  // Applies when the number moved to another category. The balance rows are searched under the new
  // number, and the update is skipped if there are none.
  if (!insertion && TypeCompte(FCompteOrigine) != TypeCompte(code) &&
      KELBdd::CompterNbEnregRequete("DB_D_COMPTA", Avec("SELECT CPT_CODE FROM BALANCE WHERE CPT_CODE = :C", code)) > 0) {
    TParams p;
    p.CreateParam(ftUnknown, "G").SetValue(Variant(std::string(1, TypeCompte(code))));
    p.CreateParam(ftUnknown, "C").SetValue(Variant(code));
    KELBdd::ExecuterSQL("DB_D_COMPTA", TKELQuery::SubstituerParametres("UPDATE BALANCE SET CPT_CATEG = :G WHERE CPT_CODE = :C", p));
  }
  // Units belong to general accounts, category 'G', and are rewritten only if the grids or the
  // quantity choice were touched, which spares a delete and inserts on both bases.
  if (TypeCompte(code) == 'G' && FModificationUnite) EnregistrerUnites(web);
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  // After a renumbering the open tables of entries and archives may still show the old number, so
  // they are read again.
  if (!insertion && origine != code)
    KELBdd::RafraichirTables({compta.TableLIGNE_ECRITURE(), compta.TableARCHIVAGE(), compta.TableARCHIVAGE_NOTES()});
  // All of these must hold: the account was under analytics when displayed, the box is now off,
  // and the snapshot says "O". The user agreed to the deletion in CliquerAnalytique, so nothing
  // more is asked here.
  if (CompteSoumisAnalytique(code) && FAnalytiqueActive && !CheckAnalytique->isChecked() && FOrigine["CPT_ANA"] == "O") {
    // One statement every engine runs: the account's lines by a sub-select.
    const std::string suppression =
        Avec("DELETE FROM ANALYTIQUE WHERE LE_CODE IN (SELECT LE_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE = :C)", code);
    TAttente attente;
    attente.SetTitre("Patientez");
    attente.SetTexte(Format("Suppression de l'anlaytique sur le compte %s", code));
    // The capture by reference is valid because Executer is called below, while the statement and
    // the web flag still exist.
    attente.SurTraitement = [&](TAttente*) {
      KELBdd::ExecuterSQL("DB_D_COMPTA", suppression);
      if (web) {
        try {
          KELBdd::ExecuterSQL(compta.MySQLDataBaseDB_D_COMPTA(), suppression);
        } catch (const std::exception& e) {
          Avertir("Erreur lors de la mise à jour du compte web !\r\n\r\n" + MessageException(e));
        }
      }
    };
    attente.Executer();
  }
  if (FSupprimerChampsLibres) {
    TBlocEcriture bloc = TBlocEcriture::SurBase(KELBdd::ObtenirBase("DB_D_COMPTA"), true);
    for (int champ = 1; champ <= 2; ++champ) {
      // A field that is still ticked keeps its content: with field 1 on and field 2 off, only the
      // second column is emptied, in the current lines and in the history. Both updates skip lines
      // already empty, and all run in one write block.
      if ((champ == 1 ? CheckChampLibre1 : CheckChampLibre2)->isChecked()) continue;
      const std::string n = std::to_string(champ);
      KELBdd::ExecuterSQL("DB_D_COMPTA", Avec("UPDATE LIGNE_ECRITURE SET LE_CHAMP_LIBRE" + n + " = '' WHERE CPT_CODE = :C AND LE_CHAMP_LIBRE" +
                                                  n + " <> ''",
                                              code));
      KELBdd::ExecuterSQL("DB_D_COMPTA", Avec("UPDATE HISTO_LIGNE_ECRITURE SET HLE_CHAMP_LIBRE" + n +
                                                  " = '' WHERE CPT_CODE = :C AND HLE_CHAMP_LIBRE" + n + " <> ''",
                                              code));
    }
    bloc.Terminer();
  }
  // After the account, since the note is filed under the number that has just been stored.
  EnregistrerNotePoste();
  if (FCadreImmo && OngletVisible(TabImmo)) FCadreImmo->Valider();
  return 1;
}

// Stores the displayed account, then goes to another. Anything but 1 from the storage stops the
// move, so a refused account stays on screen. A creation has no neighbours to go to, and the
// hidden navigator also disables the keyboard moves.
void TFormModifCompte::Deplacer(TDeplacement Sens) {
  if (FTable == nullptr || Creation() || Navigateur->isHidden()) return;
  if (VerifierEtEnregistrer() != 1) return;
  TKELTable& t = T();
  switch (Sens) {
    case depPremier: t.First(); break;
    case depPrecedent: t.Prior(); break;
    case depSuivant: t.Next(); break;
    case depDernier: t.Last(); break;
  }
  // What was decided for the account just stored does not carry over to the next one.
  FFaireMajCptHtAuto = false;
  FSupprimerChampsLibres = false;
  const std::string code = Trim(t.FieldByName("CPT_CODE").AsString());
  // The number is set before AfficherCompte, whose display methods take it from the edit through
  // Code().
  FAffichage = true;
  EditCode->setText(QString::fromStdString(code));
  FAffichage = false;
  setWindowTitle(QString::fromStdString("Modification du compte n° " + t.FieldByName("CPT_CODE").AsString()));
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", Avec("SELECT CPT_HT_AUTO FROM COMPTE WHERE CPT_CODE = :C", code));
  // The same rule as in Preparer: true unless exactly one row holds the number.
  FCptHtAuto = q->RecordCount() == 1 ? q->FieldByName("CPT_HT_AUTO").AsBoolean() : true;
  FRadicalOrigine = Lire("CPT_ASSIMILE");
  // False, because this is another account: the snapshot, the units and the note must all be
  // renewed, or the next storage would compare with the previous account.
  AfficherCompte(false);
  AfficherPasDetailRAN();
  AutoriserBtnOk();
}

// Accepting and rejecting both end here, so the cleaning up is in one place. Without an
// acceptance, the pending row and the fixed asset frame are cancelled; accounts already stored
// through the navigator stay stored. The base class comes last, as it closes the dialog.
void TFormModifCompte::done(int Resultat) {
  if (Resultat != QDialog::Accepted && FTable != nullptr && (FTable->State() == dsEdit || FTable->State() == dsInsert))
    FTable->Cancel();
  if (Resultat != QDialog::Accepted && FCadreImmo) FCadreImmo->Annuler();
  // Done whatever the result, so that the shared list of accounts shows what the window stored,
  // including before a cancel.
  if (TKELTable* comptes = DataModuleBDDCompta().TableCOMPTE(); comptes != nullptr && comptes->Active())
    KELBdd::RafraichirTables({comptes});
  TFicheBDD::done(Resultat);
}

namespace {

// Same arrangement as FabriqueCadreImmo: built at the first call, and empty until a choice is
// registered.
TChoixMasqueSaisie& ChoixMasque() {
  static TChoixMasqueSaisie c;
  return c;
}

}  // namespace

// Replaces the previous choice. An empty function takes it away, and callers of ChoixMasqueSaisie
// must therefore test it before calling.
void DefinirChoixMasqueSaisie(TChoixMasqueSaisie Choix) { ChoixMasque() = std::move(Choix); }
const TChoixMasqueSaisie& ChoixMasqueSaisie() { return ChoixMasque(); }

// To be called before a window is built: the constructor asks the factory once, so a window
// already open keeps the frame it has, or none.
void DefinirCadreCompteImmo(TFabriqueCadreCompteImmo Fabrique) { FabriqueCadreImmo() = std::move(Fabrique); }
bool CadreCompteImmoInstalle() { return static_cast<bool>(FabriqueCadreImmo()); }

// Null when no factory is registered. The caller owns the frame it receives.
std::unique_ptr<ICadreCompteImmo> CreerCadreCompteImmo(QWidget* Parent) {
  return FabriqueCadreImmo() ? FabriqueCadreImmo()(Parent) : nullptr;
}

// Registers this window behind TModifCompte, so callers open it without knowing Qt. The window
// lives for the time of one call; what the caller needs is copied into Modif before it is
// destroyed.
void InstallerFenetreCompteQt() {
  TModifCompte::DefinirFenetreCompte([](TModifCompte& Modif, TModifCompte::TOnglet Onglet) {
    TFormModifCompte f;
    // The table, the options and the page come before Preparer, which reads them. Setting them
    // afterwards would leave the display built on the defaults.
    f.SetTableCOMPTE(Modif.FTableCompte);
    f.SetModifNum(Modif.FModifNum);
    f.AutoriserCreationSansFct = Modif.FAutoriserCreationSansFct;
    f.FicheModifMasques = Modif.FicheModifMasques();
    // The caller's window, when it gave one, is the one the account window centres on.
    f.CentrerSurFenetre = const_cast<QWidget*>(static_cast<const QWidget*>(Modif.FCentrerSur));
    f.OngletActif = Onglet;
    f.Preparer();
    const bool ok = ExecuterModal(f) == QDialog::Accepted;
    // Copied even when the window was cancelled, since accounts may have been stored by the
    // navigator or the "+" button before that. FCodeRetenu, on the other hand, is set only on OK.
    Modif.FEnregistres = f.Enregistres();
    if (ok) Modif.FCodeRetenu = f.Code();
    return ok;
  });
}

}  // namespace kel
