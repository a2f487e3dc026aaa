// The VAT codes window (see F_ParamTVA.h).
#include "vat/qt/F_ParamTVA.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cmath>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixDansLignes.h"
#include "ui/qt/KELFormes.h"
#include "vat/qt/CellulesTVAQt.h"
#include "vat/qt/OutilsTVAQt.h"
#include "vat/settings/ParamTVA.h"
#include "vat/settings/Taux2014.h"

namespace kel {

using tvaqt::ChoisirDansRequete;
using tvaqt::Executer;
using tvaqt::ValiderAvantFermeture;

namespace {

// These positions index ChampsGrille and match the order of DBGridTVA's Columns(). Moving a column
// means changing all three, and also the bare 1, 5, 6, 8, 9 and 10 used for masks, pick lists and
// F4.
constexpr int ColCode = 0, ColDate = 1, ColTaux = 3, ColDed = 4, ColCol = 7;
// Gives the field behind a grid column. AvantPost uses it to blank the cell a check refused, and
// Choisir to read and write the cell it fills: column 4 is TVA_CPT_DEDUCTIBLE, column 7
// TVA_CPT_COLLECTEE.
const char* const ChampsGrille[] = {"TVA_CODE",     "TVA_DATE_VALIDITE", "TVA_LIB",      "TVA_TAUX",
                                    "TVA_CPT_DEDUCTIBLE", "TVA_CA3_DED", "TVA_CA12_DED", "TVA_CPT_COLLECTEE",
                                    "TVA_CA3_COL",  "TVA_CA12_COL",      "TVA_COL_OGBIC03"};

QPushButton* Bouton(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  // Qt makes the push buttons of a dialog auto-default, so without this Enter could click one of
  // them.
  b->setAutoDefault(false);
  return b;
}

// True while the current row holds unposted input. Callers use it either to post before an
// operation on the table, or to call Edit only when the row is not already open.
bool EnSaisie(TMemTable& T) { return T.State() == dsEdit || T.State() == dsInsert; }

std::string Texte(TMemTable& T, const char* Champ) { return T.FieldByName(Champ).AsString(); }

// The code column keeps what a code field accepts: a blank becomes "_", letters are upper-cased.
std::string FiltrerCode(const std::string& Saisi) {
  std::string r;
  for (char c : Saisi) {
    // The blank is replaced before the check, so it is judged as "_". The cast keeps a byte above
    // 127 from becoming a negative char and then a huge char32_t.
    char32_t k = c == ' ' ? U'_' : static_cast<unsigned char>(c);
    KELChaine::CaracteresCodeAutorise(k, false, false);
    // The check hands its verdict back through k: 0 or 8 (backspace) drops the character, anything
    // else is kept as k now stands, which may differ from what was typed.
    if (k != 0 && k != 8) r += static_cast<char>(k);
  }
  return r;
}

// Keeps the digits and the characters listed in Admis, in their order: "12a/03" with "/" gives
// "12/03". The cast is needed because isdigit is undefined for negative values.
std::string Garder(const std::string& Saisi, const std::string& Admis) {
  std::string r;
  for (char c : Saisi)
    if (std::isdigit(static_cast<unsigned char>(c)) || Admis.find(c) != std::string::npos) r += c;
  return r;
}

}  // namespace

TFormParamTVA* FormParamTVA = nullptr;

// Builds the datasets and their handlers first, then the widgets, then registers everything with
// the base form. The handlers capture this and use DBGridTVA and BitBtnTaux2014, which do not
// exist yet when the lambdas are assigned, so no row may be inserted or posted before the widgets
// are made.
TFormParamTVA::TFormParamTVA(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormParamTVA");
  setWindowTitle(QString::fromUtf8("Paramétrage de la TVA"));
  FTableTVA = KELBdd::CreerTable("DB_D_COMPTA", "TVA", "TVA_DATE_VALIDITE", false, mcComplet);
  FTableTVA->SetName("TableTVA");
  // Keeps the NON_AFFECTE row out of the grid, so it can be neither edited nor deleted from this
  // window.
  FTableTVA->SetFilter("TVA_CODE <> 'NON_AFFECTE'");
  FTableTVA->SetFiltered(true);
  FSourceTVA.SetDataSet(FTableTVA.get());
  // The condition is false for every row: the accounts grid gets its two columns and no line until
  // RafraichirComptes puts in the query of a code.
  FRequeteComptes = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE 1 = 0", false);
  FSourceComptes.SetDataSet(FRequeteComptes.get());

  // Attached at each opening, when the fields can be looked up by name. Each handler cleans the
  // typed text before it reaches its field.
  FTableTVA->AfterOpen = [](TMemTable& T) {
    T.FieldByName("TVA_CODE").OnSetText = [](TField& F, const std::string& S) { F.SetAsString(FiltrerCode(S)); };
    T.FieldByName("TVA_DATE_VALIDITE").OnSetText = [](TField& F, const std::string& S) {
      const std::string d = Garder(S, "/");
      // Garder strips the underscores of an untouched frame, so "__/__/____" arrives here as "//"
      // and the field becomes null, while "31/12/2013" passes unchanged.
      if (Trim(d).empty() || d == "//") F.Clear();
      else F.SetAsString(d);
    };
    T.FieldByName("TVA_TAUX").OnSetText = [](TField& F, const std::string& S) {
      // Both separators are accepted and turned into the current one, so "5.5" and "5,5" give the
      // same rate. Other signs are dropped: "20 %" becomes "20". With nothing left the field is
      // null, which AvantPost tells apart from a rate of 0.
      std::string t = Garder(S, ",.");
      for (char& c : t)
        if (c == '.') c = FormatSettings().DecimalSeparator;
      if (t.empty()) F.Clear();
      else F.SetAsString(t);
    };
    // Account numbers and line codes are stored in capitals, so a typed "oni" is kept as "ONI",
    // the spelling the window's own notice asks for.
    for (const char* c : {"TVA_CPT_DEDUCTIBLE", "TVA_CA3_DED", "TVA_CA12_DED", "TVA_CPT_COLLECTEE", "TVA_CA3_COL", "TVA_CA12_COL"})
      T.FieldByName(c).OnSetText = [](TField& F, const std::string& S) { F.SetAsString(UpperCase(S)); };
  };
  // Keeps the code and end date the row had before the edit. AvantPost hands them to
  // ControlerLigneTVA, which could not otherwise know what the row was called. An absent date is
  // held as 0, and floor drops any time of day.
  FTableTVA->BeforeEdit = [this](TMemTable& T) {
    AncTVACode = Texte(T, "TVA_CODE");
    const TField& f = T.FieldByName("TVA_DATE_VALIDITE");
    AncDate = f.IsNull() ? 0 : std::floor(f.AsDateTime());
  };
  // A new row has no former identity, so the values left by the last edited row must be wiped
  // before AvantPost uses them. The cursor then goes to the code cell of the last line, where
  // Append puts the row.
  FTableTVA->AfterInsert = [this](TMemTable&) {
    AncTVACode.clear();
    AncDate = 0;
    DBGridTVA->setCurrentIndex(DBGridTVA->model()->index(DBGridTVA->model()->rowCount() - 1, ColCode));
  };
  FTableTVA->BeforePost = [this](TMemTable&) { AvantPost(); };
  FTableTVA->AfterPost = [this](TMemTable&) {
    // While FEnTraitement is set, a post neither marks the window as modified nor runs any
    // refresh; AfterScroll obeys the same flag.
    if (FEnTraitement) return;
    FModificationsEffectuees = true;
    // The passage to the 2014 rates stays available only while no row has a rate of 20, so posting
    // such a row by hand greys the button.
    BitBtnTaux2014->setEnabled(!KELBdd::ExisteClause("DB_D_COMPTA", "TVA", "WHERE (TVA_TAUX = 20)"));
    if (FRenomme) {
      // The flag is lowered before the reload is queued, so one rename causes one reload. The
      // reload waits for the event loop because the table is still inside its own Post here.
      FRenomme = false;
      // The other rows of the old code were renamed in the base: the grid reads them again.
      QMetaObject::invokeMethod(this, [this] { Executer([this] { RelireTable(); }); }, Qt::QueuedConnection);
    }
    RafraichirComptes();
  };
  FTableTVA->AfterScroll = [this](TMemTable& T) {
    // A row being inserted has no code to list accounts for yet; AfterPost refreshes the list once
    // the row is stored.
    if (!FEnTraitement && T.State() != dsInsert) RafraichirComptes();
  };

  DBGridTVA = new TDBGrid(this);
  DBGridTVA->setObjectName("DBGridTVA");
  DBGridTVA->Columns() = {{"TVA_CODE", "Code"},           {"TVA_DATE_VALIDITE", "Date fin"},
                          {"TVA_LIB", "Libellé"},          {"TVA_TAUX", "Taux"},
                          {"TVA_CPT_DEDUCTIBLE", "Déductible"}, {"TVA_CA3_DED", "CA3"},
                          {"TVA_CA12_DED", "CA12"},        {"TVA_CPT_COLLECTEE", "Collectée"},
                          {"TVA_CA3_COL", "CA3"},          {"TVA_CA12_COL", "CA12"},
                          {"TVA_COL_OGBIC03", "Col. OG TVA collectée"}};
  DBGridTVA->SetDataSource(&FSourceTVA);
  DBGridTVA->installEventFilter(this);
  auto* cellules = new tvaqt::TDelegueCellulesTVA(DBGridTVA);
  const std::pair<int, TListeLignesTVA> listes[] = {{5, TListeLignesTVA::CA3Deductible},
                                                    {6, TListeLignesTVA::CA12Deductible},
                                                    {8, TListeLignesTVA::CA3Collectee},
                                                    {9, TListeLignesTVA::CA12Collectee}};
  // Each entry pairs the text shown in the list with the code stored in the field. Columns 5 and 6
  // are the deductible side, 8 and 9 the collected side.
  for (const auto& [colonne, liste] : listes)
    for (const TChampCA3CA12& l : LignesTVA(liste)) cellules->Listes[colonne].emplace_back(ElementListeLigne(l), l.Code);
  // The blank entry lets the user take a column number away from a code within the cell itself.
  cellules->Listes[10].emplace_back("", "");
  for (const std::string& og : ColonnesOGTVA()) cellules->Listes[10].emplace_back(og, og);
  cellules->Ellipses = {ColDed, ColCol};
  cellules->SurEllipse = [this](int Colonne) { Executer([this, Colonne] { Choisir(Colonne); }); };
  // An account the chart does not hold stands out until it is created or corrected.
  cellules->SurRendu = [this](int Ligne, int Colonne, bool Selection) {
    tvaqt::TRenduCellule r;
    // A selected cell keeps its normal look even when its account is missing; apart from that,
    // only the two account columns are tested.
    if (Selection || (Colonne != ColDed && Colonne != ColCol)) return r;
    // The text is read from the model at the painted line, not from the table, whose current row
    // is usually another one.
    if (CompteTVAInexistant(DBGridTVA->model()->index(Ligne, Colonne).data().toString().toStdString())) {
      r.Peint = true;
      r.Fond = CouleurQt(CouleurRouge());
      r.Police = Qt::white;
    }
    return r;
  };
  // The end date is typed in its "__/__/____" frame; an emptied frame gives "//", the open row.
  cellules->Masques[1] = "00/00/9999;_";
  DBGridTVA->setItemDelegateForColumn(1, cellules);
  // Columns 0, 2 and 3 keep the grid's own delegate; for the code and the rate, the OnSetText
  // handlers do the filtering.
  for (int c = ColDed; c <= 10; ++c) DBGridTVA->setItemDelegateForColumn(c, cellules);
  MenuDesactiver = new QAction(QString::fromUtf8("&Désactiver code TVA..."), DBGridTVA);
  MenuEffacerDate = new QAction("Effacer la date", DBGridTVA);
  MenuEffacerOG = new QAction(QString::fromUtf8("Effacer la colonne OG TVA collectée"), DBGridTVA);
  connect(MenuDesactiver, &QAction::triggered, this, [this] { Executer([this] { DesactiverCode(); }); });
  connect(MenuEffacerDate, &QAction::triggered, this, [this] { Executer([this] { EffacerDate(); }); });
  connect(MenuEffacerOG, &QAction::triggered, this, [this] { Executer([this] { EffacerColonneOG(); }); });
  for (QAction* a : {MenuDesactiver, MenuEffacerDate, MenuEffacerOG}) DBGridTVA->addAction(a);
  // With this policy Qt builds the right-click menu from the actions added to the grid.
  DBGridTVA->setContextMenuPolicy(Qt::ActionsContextMenu);

  DBGridComptes = new TDBGrid(this);
  DBGridComptes->setObjectName("DBGridComptes");
  DBGridComptes->Columns() = {{"CPT_CODE", "Numéro"}, {"CPT_LIB", "Libellé"}};
  DBGridComptes->SetOptions(dgTitles | dgIndicator);
  DBGridComptes->SetDataSource(&FSourceComptes);
  DBGridComptes->installEventFilter(this);

  BitBtnAjouter = Bouton(this, "BitBtnAjouter", "&Ajouter");
  BitBtnSupprimer = Bouton(this, "BitBtnSupprimer", "&Supprimer");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  BitBtnAjouterCompte = Bouton(this, "BitBtnAjouterCompte", "A&jouter un compte");
  BitBtnRetirerCompte = Bouton(this, "BitBtnRetirerCompte", "&Retirer un compte");
  BitBtnPreRemplir = Bouton(this, "BitBtnPreRemplir", "Pré-remplir le numéro des colonnes ");
  BitBtnEffacerOG = Bouton(this, "BitBtnEffacerOG", "Effacer le paramétrage");
  BitBtnTaux2014 = Bouton(this, "BitBtnTaux2014", "Passage automatique aux taux de 2014");
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { Executer([this] { Ajouter(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { SupprimerLigne(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BitBtnAjouterCompte, &QPushButton::clicked, this, [this] { Executer([this] { AjouterCompte(); }); });
  connect(BitBtnRetirerCompte, &QPushButton::clicked, this, [this] { Executer([this] { RetirerCompte(); }); });
  connect(BitBtnPreRemplir, &QPushButton::clicked, this, [this] { Executer([this] { PreRemplirOG(); }); });
  connect(BitBtnEffacerOG, &QPushButton::clicked, this, [this] { Executer([this] { EffacerOG(); }); });
  connect(BitBtnTaux2014, &QPushButton::clicked, this, [this] { Executer([this] { Passer2014(); }); });

  auto texte = [this](const char* T) {
    auto* l = new QLabel(QString::fromUtf8(T), this);
    l->setWordWrap(true);
    return l;
  };
  auto* og = new QGroupBox(QString::fromUtf8("Tableau OG TVA collectée"), this);
  auto* lOg = new QVBoxLayout(og);
  lOg->addWidget(texte("Pour la génération des données du tableau OG TVA collectée,"));
  lOg->addWidget(texte("veuillez paramétrer pour les codes TVA le numéro de la colonne correspondante,"));
  lOg->addWidget(texte(" sachant que l'ordre de présentation des taux doit être décroissant."));
  lOg->addWidget(BitBtnPreRemplir);
  lOg->addWidget(BitBtnEffacerOG);
  auto* t2014 = new QGroupBox(QString::fromUtf8("Modifications des taux de TVA au 01/01/2014"), this);
  (new QVBoxLayout(t2014))->addWidget(BitBtnTaux2014);
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnAjouter, BitBtnSupprimer}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* comptes = new QVBoxLayout;
  comptes->addWidget(texte("Liste des comptes affectés au code de TVA sélectionné"));
  comptes->addWidget(DBGridComptes, 1);
  comptes->addWidget(BitBtnAjouterCompte);
  comptes->addWidget(BitBtnRetirerCompte);
  auto* bas = new QHBoxLayout;
  bas->addLayout(comptes, 1);
  auto* droite = new QVBoxLayout;
  droite->addWidget(og);
  droite->addWidget(t2014);
  droite->addStretch();
  bas->addLayout(droite, 1);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(DBGridTVA, 2);
  principal->addWidget(texte("ATTENTION : Les comptes notés sur fond rouge sont des comptes inexistants dans le plan comptable !"));
  principal->addWidget(texte("La colonne \"date fin\" doit inclure le dernier jour où le taux de TVA était encore valable."));
  principal->addWidget(texte("Pour faire figurer sur les éditions les codes tva dont le taux est à zéro, saisir \"ONI\" "
                             "(opération non imposable) dans la colonne collectée et/ou déductible."));
  principal->addLayout(bas, 1);
  principal->addLayout(boutons);
  resize(980, 620);
  // Registration comes after the widgets and handlers are in place, and ApresCreation after all of
  // it, so the base form works on a complete window.
  AjouterTable(*FTableTVA);
  AjouterRequete(*FRequeteComptes, -2);
  AjouterDataSource(FSourceTVA);
  AjouterDataSource(FSourceComptes);
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) { Fermeture(Fermer); };
  ApresCreation();
}

// The grids are child widgets, which Qt deletes in the base destructor, after the members
// FSourceTVA and FSourceComptes are gone. Detaching them first keeps them from pointing at
// destroyed sources, and from reacting while the datasets close.
TFormParamTVA::~TFormParamTVA() {
  DBGridTVA->SetDataSource(nullptr);
  DBGridComptes->SetDataSource(nullptr);
  FTableTVA->Close();
  FRequeteComptes->Close();
}

int TFormParamTVA::ShowModal() { return ExecuterModal(*this); }

void TFormParamTVA::showEvent(QShowEvent* Event) {
  // The same window object serves several showings, so the result of the previous one has to be
  // cleared before anything can set it again.
  FModificationsEffectuees = false;
  TFicheBDD::showEvent(Event);
  BitBtnTaux2014->setEnabled(Taux2014Proposable());
  FTableTVA->First();
  RafraichirComptes();
}

// Runs before every post of the VAT table. It copies the row into a TLigneTVA, has
// ControlerLigneTVA judge it against the former code and date, and then either throws, which stops
// the post, or writes the checked values back.
void TFormParamTVA::AvantPost() {
  TKELTable& t = *FTableTVA;
  TLigneTVA l;
  l.Code = Texte(t, "TVA_CODE");
  const TField& fin = t.FieldByName("TVA_DATE_VALIDITE");
  l.Fin = fin.IsNull() ? 0 : std::floor(fin.AsDateTime());
  l.Libelle = Texte(t, "TVA_LIB");
  const TField& taux = t.FieldByName("TVA_TAUX");
  // Keeps a blank rate distinct from a typed 0: both give an l.Taux of 0, but only the blank sets
  // TauxVide.
  l.TauxVide = taux.IsNull();
  l.Taux = l.TauxVide ? Currency() : Currency::DepuisDouble(taux.AsFloat());
  l.CompteDeductible = Texte(t, "TVA_CPT_DEDUCTIBLE");
  l.CA3Ded = Texte(t, "TVA_CA3_DED");
  l.CA12Ded = Texte(t, "TVA_CA12_DED");
  l.CompteCollecte = Texte(t, "TVA_CPT_COLLECTEE");
  l.CA3Col = Texte(t, "TVA_CA3_COL");
  l.CA12Col = Texte(t, "TVA_CA12_COL");
  const TResultatLigneTVA r = ControlerLigneTVA(l, t.State() == dsInsert, AncTVACode, AncDate);
  if (!r.Accepte) {
    if (r.ColonneRefus >= 0) {
      t.FieldByName(ChampsGrille[r.ColonneRefus]).SetAsString("");
      const QModelIndex i = DBGridTVA->currentIndex();
      DBGridTVA->setCurrentIndex(DBGridTVA->model()->index(i.isValid() ? i.row() : 0, r.ColonneRefus));
    }
    // The exception leaves the handler before the row is stored, so AfterPost does not run and
    // callers such as Ajouter stop at their Post. Its text is empty, so it carries nothing to
    // display.
    throw EAbort("");
  }
  // The values come from l, not from the fields, so whatever the check put in l is what gets
  // stored. The label is only read, and the OG column takes no part in the check.
  t.FieldByName("TVA_CODE").SetAsString(l.Code);
  if (l.Fin == 0) t.FieldByName("TVA_DATE_VALIDITE").Clear();
  // Writes a number even when the cell was blank: an accepted blank rate is stored as the value in
  // l.Taux, not as null.
  t.FieldByName("TVA_TAUX").SetAsFloat(l.Taux.EnDouble());
  t.FieldByName("TVA_CPT_DEDUCTIBLE").SetAsString(l.CompteDeductible);
  t.FieldByName("TVA_CPT_COLLECTEE").SetAsString(l.CompteCollecte);
  t.FieldByName("TVA_CA3_DED").SetAsString(l.CA3Ded);
  t.FieldByName("TVA_CA12_DED").SetAsString(l.CA12Ded);
  t.FieldByName("TVA_CA3_COL").SetAsString(l.CA3Col);
  t.FieldByName("TVA_CA12_COL").SetAsString(l.CA12Col);
  // Passed on to AfterPost, which reloads the grid when the code was renamed.
  FRenomme = r.Renomme;
}

void TFormParamTVA::RafraichirComptes() {
  TKELTable& t = *FTableTVA;
  // An inactive or empty table, or a row without a code, gives an empty string and so the query
  // that returns nothing.
  const std::string code = t.Active() && !t.IsEmpty() ? Texte(t, "TVA_CODE") : std::string();
  FRequeteComptes->Close();
  FRequeteComptes->SetSQL(code.empty() ? std::string("SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE 1 = 0")
                                       : "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE TVA_CODE = " +
                                             KELValSQLJet::Instance().Texte(code) + " ORDER BY CPT_CODE");
  FRequeteComptes->Open();
}

void TFormParamTVA::RelireTable() {
  // Only the code is remembered, not the end date: when several rows share it, the cursor may come
  // back on another of them. If the code has gone, the failed Locate is ignored.
  const std::string code = FTableTVA->Active() && !FTableTVA->IsEmpty() ? Texte(*FTableTVA, "TVA_CODE") : "";
  KELBdd::RafraichirTables({FTableTVA.get()});
  if (!code.empty()) FTableTVA->Locate("TVA_CODE", {Variant(code)}, 0);
  RafraichirComptes();
}

void TFormParamTVA::Ajouter() {
  // A pending row passes through AvantPost first. If it is refused, the exception leaves here and
  // no second row is appended.
  if (EnSaisie(*FTableTVA)) FTableTVA->Post();
  FTableTVA->Append();
  DBGridTVA->setFocus();
}

void TFormParamTVA::SupprimerLigne() {
  TKELTable& t = *FTableTVA;
  // A row still being inserted is not in the base, so cancelling it is enough: no usage check, and
  // the window is not marked as modified.
  if (t.State() == dsInsert) {
    t.Cancel();
    return;
  }
  if (t.IsEmpty()) {
    TFicheBDD::Supprimer(t, "");
    return;
  }
  // Code and date are taken before the deletion, since afterwards the table stands on another row
  // while the code is still needed for the web copy.
  const std::string code = Texte(t, "TVA_CODE");
  const TField& f = t.FieldByName("TVA_DATE_VALIDITE");
  const TDateTime fin = f.IsNull() ? 0 : std::floor(f.AsDateTime());
  if (!SuppressionLigneTVAPossible(code, fin)) {
    KelMessageDlg::Afficher(MessageCodeTVAUtilise, mtWarning, mbOKSeul);
    return;
  }
  if (TFicheBDD::Supprimer(t, "")) {
    FModificationsEffectuees = true;
    // Once the row is gone here: the web copy loses the code, when it does not use it, only when no row of
    // the code is left here. A dated row of a code that keeps others goes with the rewrite at closing, so
    // that the copy never lacks a code the dossier still has.
    if (!KELBdd::ExisteValeur("DB_D_COMPTA", "TVA", "TVA_CODE", code)) SupprimerCodeTVAWeb(code);
    RafraichirComptes();
  }
}

void TFormParamTVA::AjouterCompte() {
  TKELTable& t = *FTableTVA;
  if (t.IsEmpty() && t.State() != dsInsert) return;
  // Posting comes before reading the code because AvantPost may change it, and the account must
  // receive the code as it is stored.
  if (EnSaisie(t)) t.Post();
  const std::string code = Texte(t, "TVA_CODE");
  const std::string compte =
      ChoisirDansRequete(RequeteComptesAffectables(code), "CPT_CODE", "Sélection du compte Hors Taxe", "",
                         {{"CPT_CODE", "Compte hors taxe"}, {"CPT_LIB", "Libellé"}});
  if (compte.empty()) return;
  AffecterCodeTVACompte(code, compte);
  RafraichirComptes();
  FModificationsEffectuees = true;
}

void TFormParamTVA::RetirerCompte() {
  // Acts on the current line of the accounts list, without asking for confirmation; with no line
  // there is nothing to do.
  if (!FRequeteComptes->Active() || FRequeteComptes->IsEmpty()) return;
  RetirerCodeTVACompte(Texte(*FRequeteComptes, "CPT_CODE"));
  RafraichirComptes();
  FModificationsEffectuees = true;
}

void TFormParamTVA::PreRemplirOG() {
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir attribuer un numéro de colonne aux codes TVA ?", mtWarning,
                              mbYesNo) != mrYes)
    return;
  if (FTableTVA->IsEmpty()) return;
  // The numbering is given no row and the table is read again afterwards, so pending input has to
  // be stored first.
  if (EnSaisie(*FTableTVA)) FTableTVA->Post();
  TAttente attente;
  attente.SurTraitement = [](TAttente*) { PreRemplirColonnesOG(); };
  attente.Executer();
  RelireTable();
  FModificationsEffectuees = true;
}

void TFormParamTVA::EffacerOG() {
  if (KelMessageDlg::Afficher(
          "Etes-vous sûr de vouloir effacer le paramétrage saisi dans la colonne \"Col. OG TVA collectée\" ?", mtWarning,
          mbYesNo) != mrYes)
    return;
  if (EnSaisie(*FTableTVA)) FTableTVA->Post();
  EffacerColonnesOG();
  RelireTable();
  FModificationsEffectuees = true;
}

void TFormParamTVA::Passer2014() {
  // The method checks the button's state itself, so a call that does not come from a click obeys
  // the same condition.
  if (!BitBtnTaux2014->isEnabled()) return;
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir modifier les taux de TVA ?", mtWarning, mbYesNo) != mrYes) return;
  if (EnSaisie(*FTableTVA)) FTableTVA->Post();
  bool fait = false;
  TAttente attente;
  // The lambda writes to the local fait by reference, so its value is read only after Executer has
  // returned.
  attente.SurTraitement = [&fait](TAttente*) { fait = PasserTaux2014(); };
  attente.Executer();
  RelireTable();
  // Overrides the position RelireTable has just restored: the user starts again from the first
  // row.
  FTableTVA->First();
  // The reload happens either way, but only a successful change greys the button and marks the
  // window as modified.
  if (fait) {
    BitBtnTaux2014->setEnabled(false);
    FModificationsEffectuees = true;
  }
}

void TFormParamTVA::DesactiverCode() {
  TKELTable& t = *FTableTVA;
  if (t.IsEmpty()) return;
  const std::string code = Texte(t, "TVA_CODE");
  // Any answer but Yes, closing the box included, leaves the code's references untouched.
  if (KelMessageDlg::Afficher(
          Format("ATTENTION : cette opération va retirer toutes les références au code \"%s\" ! Etes-vous sûr ?", code),
          mtWarning, mbYesNo) != mrYes)
    return;
  DesactiverCodeTVA(code);
  RafraichirComptes();
  FModificationsEffectuees = true;
  KelMessageDlg::Afficher("Traitement terminé !", mtInformation, mbOKSeul);
}

void TFormParamTVA::EffacerDate() {
  TKELTable& t = *FTableTVA;
  if (t.IsEmpty()) return;
  // Edit fires BeforeEdit, which keeps the old date for the check made by Post. If the row is
  // already open, its other pending changes are posted along with the cleared date.
  if (!EnSaisie(t)) t.Edit();
  t.FieldByName("TVA_DATE_VALIDITE").Clear();
  t.Post();
}

void TFormParamTVA::EffacerColonneOG() {
  TKELTable& t = *FTableTVA;
  if (t.IsEmpty()) return;
  if (!EnSaisie(t)) t.Edit();
  t.FieldByName("TVA_COL_OGBIC03").SetAsString("");
  // AvantPost does not look at this column, but it checks the rest of the row again, so the post
  // can still be refused.
  t.Post();
}

// Fills one cell from a selection window, for columns 4 to 9: the ellipsis sends 4 and 7, F4 the
// whole range. The chosen value is posted at once with the rest of the row.
void TFormParamTVA::Choisir(int Colonne) {
  TKELTable& t = *FTableTVA;
  if (t.IsEmpty() && t.State() != dsInsert) return;
  const char* champ = ChampsGrille[Colonne];
  std::string choisi;
  if (Colonne == ColDed || Colonne == ColCol) {
    // "*" is the Jet wildcard: "4456*" accepts 445660 but not 445710, which belongs to the
    // collected side.
    const std::string filtre = Colonne == ColDed ? "CPT_CODE LIKE \"4456*\""
                                                 : "CPT_CODE LIKE \"4457*\" OR CPT_CODE LIKE \"4452*\"";
    choisi = ChoisirDansRequete("SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE " + filtre + " ORDER BY CPT_CODE", "CPT_CODE",
                                "Sélection du numéro de compte", Texte(t, champ),
                                {{"CPT_CODE", "N° de compte"}, {"CPT_LIB", "Libellé"}});
  } else {
    // Column 9 is the fallback of this chain, so any other column sent here would get the
    // collected CA12 lines.
    const TListeLignesTVA liste = Colonne == 5 ? TListeLignesTVA::CA3Deductible
                                  : Colonne == 6 ? TListeLignesTVA::CA12Deductible
                                  : Colonne == 8 ? TListeLignesTVA::CA3Collectee
                                                 : TListeLignesTVA::CA12Collectee;
    // The selection window works on a dataset, so the fixed lines are copied into a temporary one.
    // After a confirmed choice its current row is the chosen line, whose CODE is read.
    TMemTable lignes;
    lignes.FieldDefs().Add("CODE", ftString, 4);
    lignes.FieldDefs().Add("LIBELLE", ftString, 160);
    lignes.Open();
    for (const TChampCA3CA12& l : LignesTVA(liste)) {
      lignes.Append();
      lignes.FieldByName("CODE").SetAsString(l.Code);
      lignes.FieldByName("LIBELLE").SetAsString(ElementListeLigne(l));
      lignes.Post();
    }
    if (ChoisirDansLignes(lignes, "Sélection", "Ligne", "CODE", Texte(t, champ), nullptr, {{"LIBELLE", "Libellé"}}))
      choisi = lignes.FieldByName("CODE").AsString();
  }
  // Giving up, or picking the value already there, leaves the row unopened, so nothing is posted
  // or marked as modified.
  if (choisi.empty() || choisi == Texte(t, champ)) return;
  if (!EnSaisie(t)) t.Edit();
  t.FieldByName(champ).SetAsString(choisi);
  t.Post();
}

bool TFormParamTVA::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() != QEvent::KeyPress) return TFicheBDD::eventFilter(Objet, Event);
  auto* k = static_cast<QKeyEvent*>(Event);
  // Returning true stops Ctrl+Delete before the grid receives it; the VAT grid gets the same
  // treatment below, so this key cannot get round the usage check of SupprimerLigne.
  if (Objet == DBGridComptes && k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) return true;
  if (Objet != DBGridTVA) return TFicheBDD::eventFilter(Objet, Event);
  const int colonne = DBGridTVA->currentIndex().isValid() ? DBGridTVA->currentIndex().column() : -1;
  // With no current cell colonne is -1 and fails the range test, so F4 goes on to the base class.
  // Column 10 is left out because Choisir has no list for it.
  if (k->key() == Qt::Key_F4 && colonne >= ColDed && colonne <= 9) {
    Executer([&] { Choisir(colonne); });
    return true;
  }
  if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) return true;
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormParamTVA::Fermeture(bool& Fermer) {
  Executer([&] {
    // Pending edits first: the web copy and the checks see the table as it will stay.
    ValiderAvantFermeture(Fermer, [this] { ToutValider(); });
    // Runs before the two questions, so after a No the window stays open with the copy already
    // made, and the next closing makes it again.
    RecopierTVAWeb();
    // The question appears only when an account is shared between codes. A No sets Fermer to
    // false, which also skips the table check below.
    if (ComptesTVAPartages() &&
        KelMessageDlg::Afficher(
            "ATTENTION : un des comptes de TVA indiqué est déjà utilisé par un autre code de TVA ! \r\nCeci peut "
            "provoquer des erreurs de calcul sur les états de révision (ex: états de rapprochement).\r\nEtes-vous sûr de "
            "vouloir continuer ?",
            mtWarning, mbYesNo) != mrYes) {
      Fermer = false;
    }
    if (Fermer) {
      // An empty message means the check has nothing to report, and the window closes without a
      // question.
      const std::string message = MessageControleTableTVA();
      if (!message.empty() && KelMessageDlg::Afficher(message + "\r\nEtes-vous sûr de vouloir continuer ?", mtWarning,
                                                      mbYesNo) != mrYes)
        Fermer = false;
    }
  });
  // The data module has its own VAT and account tables, separate from FTableTVA. They are read
  // again whether or not the window finally closes, since rows may already have been posted.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA(), DataModuleBDDCompta().TableCOMPTE()});
}

}  // namespace kel
