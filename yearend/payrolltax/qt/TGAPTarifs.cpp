// The pollution tax's tariff window (see TGAPTarifs.h).
#include "yearend/payrolltax/qt/TGAPTarifs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/Fields.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/BoutonFiche.h"
#include "ui/qt/KELFormes.h"
#include "yearend/payrolltax/tgap/CellulesTGAP.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel {

namespace {

// Shows and edits the rates of one tax year at a time, held in two tables with one row per year:
// PARAM_TARIF_TGAP_DND for non-hazardous waste and PARAM_TARIF_TGAP_AUTRE for the other rates. The
// constructor creates an edit per column and records it in Edits with its table, and both reading
// and writing work from that list. The years offered come from the second table alone, so AllerA
// makes sure the waste row exists before a year is shown. There is no overall save: a rate goes to
// the database when its field is left. The column names of the waste table, read through a query
// that returns no row, decide which cells its grids have.
std::set<std::string> ColonnesTable(const char* Table) {
  std::set<std::string> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_REVISION", std::string("SELECT * FROM ") + Table + " WHERE 1 = 0");
  for (int i = 0; i < q->FieldCount(); ++i) r.insert(UpperCase(q->Fields()[i]->FieldName()));
  return r;
}

// A rate as the database gives it, "" when empty; written back from the edit's text (empty: NULL).
std::string TexteTarif(const TField& F) { return F.IsNull() ? std::string() : FloatToStrFixe(F.AsFloat(), 4); }
// Turns typed text into an SQL literal with a point and four decimals, whatever separator was
// typed: "1 234.5" becomes "1234,5", is held as 12345000 ten-thousandths and comes out as
// 1234.5000. Blank text gives NULL and not 0, so an absent rate stays distinct from a zero one.
// Text that is not an amount throws, which stops the caller before its UPDATE.
std::string SQLTarif(const std::string& Texte) {
  std::string t = Trim(StringReplace(Texte, " ", "", rfReplaceAll));
  if (t.empty()) return "NULL";
  t = StringReplace(t, ".", ",", rfReplaceAll);
  Currency c;
  if (!TryStrToCurr(t, c)) throw EGestion(Format("\"%s\" n'est pas un montant valide !", Texte));
  const int64_t brut = c.Brut();
  // The magnitude is taken in unsigned arithmetic because negating the lowest int64_t would
  // overflow.
  const uint64_t a = brut < 0 ? 0 - static_cast<uint64_t>(brut) : static_cast<uint64_t>(brut);
  // The sign is written apart since the whole part can be zero: -0,5 is -5000, whose division by
  // 10000 would give 0 and lose the minus. The fraction is padded to four digits: 12,05 is 120500,
  // giving 12 and 0500; unpadded it would read 12.500.
  return Format("%s%s.%s", brut < 0 ? "-" : "", std::to_string(a / 10000), Format("%.4d", static_cast<int>(a % 10000)));
}

}  // namespace

TFormAsTarifTgap::TFormAsTarifTgap(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsTarifTgap");
  setWindowTitle(QString::fromUtf8("Saisie des tarifs TGAP (Paramétrage commun)"));
  // Held in a replaceable function so that the year can be supplied without the dialog. An empty
  // result means the user gave up, and callers treat an unset function the same way.
  DemanderAnnee = [this]() -> std::optional<int32_t> {
    bool ok = false;
    const int a = QInputDialog::getInt(this, QString::fromUtf8("Millésime"), QString::fromUtf8("Millésime"), 2025, 1900, 2999, 1, &ok);
    return ok ? std::optional<int32_t>(a) : std::nullopt;
  };
  auto* principal = new QHBoxLayout(this);
  auto* gauche = new QVBoxLayout;
  auto* haut = new QHBoxLayout;
  haut->addWidget(new QLabel(QString::fromUtf8("Millésime"), this));
  DBTextTTA_MIL = new QLabel(this);
  DBTextTTA_MIL->setObjectName("DBTextTTA_MIL");
  LabelPeriode = new QLabel(this);
  LabelPeriode->setObjectName("LabelPeriode");
  haut->addWidget(DBTextTTA_MIL);
  haut->addWidget(LabelPeriode);
  haut->addStretch();
  gauche->addLayout(haut);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  gauche->addWidget(PageControl);
  // Read once, before the grids are built, because the grids test every zone and case against it.
  const std::set<std::string> dnd = ColonnesTable("PARAM_TARIF_TGAP_DND");
  // Each rate field must be created here: an edit that is not in Edits would be neither filled,
  // nor written, nor found by EditTarif. Nom has to be the exact column name, as it goes into the
  // SQL unchanged, and DND tells which of the two tables has it.
  const auto ajouterEdit = [this](QWidget* Parent, QGridLayout* Grille, int Ligne, int Colonne, bool DND, const std::string& Nom) {
    auto* e = new QLineEdit(Parent);
    e->setObjectName(QString::fromStdString("DBEdit" + Nom));
    e->setMaxLength(12);
    e->setAlignment(Qt::AlignRight);
    Grille->addWidget(e, Ligne, Colonne);
    Edits.push_back({e, DND, Nom});
  };
  // Builds a tab of label and rate rows, all on columns of PARAM_TARIF_TGAP_AUTRE since the flag
  // passed is false.
  const auto ongletListe = [&](const char* Titre, std::initializer_list<std::pair<const char*, const char*>> Lignes) {
    auto* page = new QWidget(PageControl);
    auto* g = new QGridLayout(page);
    int l = 0;
    for (const auto& [libelle, colonne] : Lignes) {
      g->addWidget(new QLabel(QString::fromUtf8(libelle), page), l, 0);
      ajouterEdit(page, g, l++, 1, false, colonne);
    }
    // After the loop l is the first free row; giving it the stretch keeps the rate rows together
    // at the top.
    g->setRowStretch(l, 1);
    PageControl->addTab(page, QString::fromUtf8(Titre));
    return page;
  };
  ongletListe("Lessives", {{"Inférieure à 5 % du poids (y compris poids = 0 %)", "TTA_LESS_INF_5"},
                           {"Comprise entre 5 % et 30 % du poids", "TTA_LESS_ENTRE_5_30"},
                           {"Supérieure à 30 % en poids", "TTA_LESS_SUP_30"}});
  ongletListe("Matériaux d'extraction", {{"Première livraison de matériaux d'extraction", "TTA_MATEX_PREM_LIV"},
                                         {"Première utilisation de matériaux d'extraction", "TTA_MATEX_PREM_UTI"}});
  ongletListe("Emissions polluantes",
              {{"Acide chlorhydrique", "TTA_EMPO_ACIDE_CHLO"}, {"Arsenic", "TTA_EMPO_ARSENIC"}, {"Benzène", "TTA_EMPO_BENZENE"},
               {"Cadmium", "TTA_EMPO_CADIUM"}, {"Chrome", "TTA_EMPO_CHROME"}, {"Cuivre", "TTA_EMPO_CUIVRE"},
               {"Hydrocarbures aromatiques polycycliques", "TTA_EMPO_HAP"},
               {"Hydrocarbures non méthaniques, solvants et autres composés organiques volatils", "TTA_EMPO_HNM"},
               {"Mercure", "TTA_EMPO_MERCURE"}, {"Nickel", "TTA_EMPO_NICKEL"}, {"Oxydes d'azote", "TTA_EMPO_OXYDE_AZOTE"},
               {"Oxydes de soufre", "TTA_EMPO_OXYDE_SOUFFRE"}, {"Plomb", "TTA_EMPO_PLOMB"}, {"Poussières totales en suspension", "TTA_EMPO_PTS"},
               {"Protoxyde d'azote", "TTA_EMPO_PROTO_AZOTE"}, {"Sélénium", "TTA_EMPO_SELENIUM"}, {"Vanadium", "TTA_EMPO_VANADIUM"},
               {"Zinc", "TTA_EMPO_ZINC"}});
  // The non-hazardous waste: one grid per layout, a cell only where the zone has the case.
  auto* pageDND = new QWidget(PageControl);
  auto* lDND = new QVBoxLayout(pageDND);
  // A zone is one grid column. Its two values are column name prefixes completed by the case of
  // each row: "TTD_RDIS_METRO_" and "CASIER" give TTD_RDIS_METRO_CASIER.
  struct TZone {
    const char* Titre;
    const char* Stockage;
    const char* Thermique;
  };
  const std::vector<TZone> zones2024 = {{"METROPOLE", "TTD_RDIS_METRO_", "TTD_RDITT_METRO_"},
                                        {"GUADELOUPE, MARTINIQUE et RÉUNION", "TTD_RDIS_GMR_", "TTD_RDITT_GMR_"},
                                        {"GUYANE et MAYOTTE", "TTD_RDIS_GM_", "TTD_RDITT_GM_"},
                                        {"Autre Etat", "TTD_TDIS_AUTRE_", "TTD_TDITT_AUTRE_"}};
  // The layout used from 2025 keeps the four earlier zones in the same order and adds Corsica as a
  // fifth.
  std::vector<TZone> zones2025 = zones2024;
  zones2025.push_back({"CORSE", "TTD_RDIS_SC_", "TTD_RDITT_SC_"});
  // Lays out the storage cases, then the thermal ones, against the zones. A combination whose
  // column is not in the table gets no edit and raises no error, so a mistyped prefix or case
  // shows up only as an empty cell.
  const auto grille = [&](const std::vector<TZone>& Zones, const std::vector<std::pair<const char*, const char*>>& Stockage,
                          const std::vector<std::pair<const char*, const char*>>& Thermique, const char* Nom) {
    auto* zone = new QScrollArea(pageDND);
    zone->setObjectName(Nom);
    zone->setWidgetResizable(true);
    auto* contenu = new QWidget(zone);
    auto* g = new QGridLayout(contenu);
    for (size_t z = 0; z < Zones.size(); ++z) g->addWidget(new QLabel(QString::fromUtf8(Zones[z].Titre), contenu), 0, static_cast<int>(z) + 1);
    int l = 1;
    // Part 0 is storage and part 1 thermal treatment; each starts with a heading spanning the
    // label column and all the zones.
    for (int partie = 0; partie < 2; ++partie) {
      g->addWidget(new QLabel(partie == 0 ? QString::fromUtf8("Réception dans une installation de stockage")
                                          : QString::fromUtf8("Réception dans une installation de traitement thermique"),
                              contenu),
                   l++, 0, 1, static_cast<int>(Zones.size()) + 1);
      for (const auto& [libelle, cas] : partie == 0 ? Stockage : Thermique) {
        g->addWidget(new QLabel(QString::fromUtf8(libelle), contenu), l, 0);
        for (size_t z = 0; z < Zones.size(); ++z) {
          // The std::string around cas makes the comparison one of text; two const char* would
          // compare addresses.
          const std::string c = std::string(std::string(cas) == "DECHET_GUY" ? "TTD_RDIS_GM_" : (partie == 0 ? Zones[z].Stockage : Zones[z].Thermique)) + cas;
          // This case exists for one zone only. Without the skip, every zone would get an edit on
          // the same TTD_RDIS_GM_DECHET_GUY column.
          if (std::string(cas) == "DECHET_GUY" && std::string(Zones[z].Stockage) != "TTD_RDIS_GM_") continue;
          if (dnd.count(c)) ajouterEdit(contenu, g, l, static_cast<int>(z) + 1, true, c);
        }
        // The row advances even when no zone has the case, so labels and cells stay aligned.
        ++l;
      }
    }
    g->setRowStretch(l, 1);
    zone->setWidget(contenu);
    lDND->addWidget(zone);
    return zone;
  };
  GrilleDND2024 = grille(zones2024,
                         {{"Non autorisée", "NON_AUTO"}, {"Valorisation énergétique de plus de 75 % du biogaz", "75_BIOGAZ"},
                          {"Casier bioréacteur", "CASIER"}, {"Biogaz et bioréacteur", "75_BIOGAZ_BIOREAC"}, {"Autres installations autorisées", "AUTRE"},
                          {"Installation non accessible par voie terrestre (Guyane)", "DECHET_GUY"}},
                         {{"Non autorisée", "NON_AUTO"}, {"Certifiée ISO 50001", "ISO50001"}, {"Emissions de NOx inférieures à 80 mg/Nm3", "NOX_80"},
                          {"Valorisation énergétique d'au moins 0,65", "VALO_0_65"}, {"A et B", "A_ET_B"}, {"A et C", "A_ET_C"}, {"B et C", "B_ET_C"},
                          {"A, B et C", "A_B_ET_C"}, {"Rendement énergétique d'au moins 0,70", "REND_0_70"}, {"Autres", "AUTRE"}},
                         "GrilleDND2024");
  // A case listed in both grids, such as NON_AUTO, has one edit in each for the same column. Both
  // are filled, but AfficherAnnee shows only one grid at a time.
  GrilleDND2025 = grille(zones2025,
                         {{"Non autorisée", "NON_AUTO"}, {"Autorisée", "AUTO"}, {"Fraction des déchets des installations autorisées", "FRACTION"},
                          {"Installation non accessible par voie terrestre (Guyane)", "DECHET_GUY"}},
                         {{"Non autorisée", "NON_AUTO"}, {"Valorisation énergétique d'au moins 0,65", "VALO_0_65"},
                          {"Rendement énergétique d'au moins 0,70", "REND_0_70"}, {"Autres installations autorisées", "AUTRE"}},
                         "GrilleDND2025");
  PageControl->addTab(pageDND, QString::fromUtf8("Déchets non dangereux"));
  {
    auto* page = new QWidget(PageControl);
    auto* g = new QGridLayout(page);
    g->addWidget(new QLabel("Ensemble", page), 0, 1);
    g->addWidget(new QLabel("Autre Etat", page), 0, 2);
    const std::pair<const char*, const char*> lignes[] = {{"Traitement thermique autorisé", "TRAIT_THERM"},
                                                          {"Stockage autorisé", "AUTO"},
                                                          {"Traitement thermique non autorisé", "NON_AUTO_TT"},
                                                          {"Stockage non autorisé", "NON_AUTO_STOCK"}};
    int l = 1;
    // Each row feeds two columns that differ by "AUTRE_": TRAIT_THERM gives TTA_RDISTT_TRAIT_THERM
    // and TTA_RDISTT_AUTRE_TRAIT_THERM.
    for (const auto& [libelle, cas] : lignes) {
      g->addWidget(new QLabel(QString::fromUtf8(libelle), page), l, 0);
      ajouterEdit(page, g, l, 1, false, std::string("TTA_RDISTT_") + cas);
      ajouterEdit(page, g, l, 2, false, std::string("TTA_RDISTT_AUTRE_") + cas);
      ++l;
    }
    g->setRowStretch(l, 1);
    PageControl->addTab(page, QString::fromUtf8("Déchets dangereux"));
  }
  // The page is kept because AfficherAnnee hides its tab for the years without these rates.
  OngletRadioactifs = ongletListe("Déchets radioactifs", {{"Déchets radioactifs métalliques - stockage autorisé", "TTA_DRMS_DECHET_RAD_STOCK"},
                                                          {"Déchets radioactifs métalliques - stockage non autorisé", "TTA_DRMS_DECHET_RAD_NON_STOCK"}});
  // Connected once all the tabs are built, so that no edit is missed. The handler holds its own
  // copy of the entry, since the loop reference is gone by the time the signal arrives.
  for (const TEditTarif& e : Edits) {
    const TEditTarif copie = e;
    connect(e.Edit, &QLineEdit::editingFinished, this, [this, copie] { ExecuterActionAvertie([&] { EcrireTarif(copie); }); });
  }

  auto* droite = new QVBoxLayout;
  const auto bouton = [this, droite](const char* Texte, const char* Nom) { return BoutonFiche(this, Nom, Texte, droite); };
  BitBtnPremier = bouton("|<", "BitBtnPremier");
  BitBtnPrecedent = bouton("<", "BitBtnPrecedent");
  BitBtnSuivant = bouton(">", "BitBtnSuivant");
  BitBtnDernier = bouton(">|", "BitBtnDernier");
  BitBtnChercher = bouton("&Chercher...", "BitBtnChercher");
  BitBtnAjouter = bouton("&Ajouter...", "BitBtnAjouter");
  BitBtnSupprimer = bouton("&Supprimer...", "BitBtnSupprimer");
  BitBtnAnnuler = bouton("A&nnuler", "BitBtnAnnuler");
  droite->addStretch();
  BitBtnFermer = bouton("&Fermer", "BitBtnFermer");
  // Sens is -2 for the first year, 2 for the last, -1 or 1 for one step. Steps stop at the ends:
  // with 2023, 2024 and 2025 loaded and 2025 shown, 1 leaves the index at 2. A current year that
  // is not in the list counts as index 0.
  const auto deplacer = [this](int Sens) {
    ExecuterActionAvertie([this, Sens] {
      if (FAnnees.empty()) return;
      auto it = std::find(FAnnees.begin(), FAnnees.end(), FAnnee);
      size_t i = it == FAnnees.end() ? 0 : static_cast<size_t>(it - FAnnees.begin());
      if (Sens == -2) i = 0;
      if (Sens == 2) i = FAnnees.size() - 1;
      if (Sens == -1 && i > 0) --i;
      if (Sens == 1 && i + 1 < FAnnees.size()) ++i;
      AllerA(FAnnees[i]);
    });
  };
  connect(BitBtnPremier, &QPushButton::clicked, this, [deplacer] { deplacer(-2); });
  connect(BitBtnPrecedent, &QPushButton::clicked, this, [deplacer] { deplacer(-1); });
  connect(BitBtnSuivant, &QPushButton::clicked, this, [deplacer] { deplacer(1); });
  connect(BitBtnDernier, &QPushButton::clicked, this, [deplacer] { deplacer(2); });
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { ExecuterActionAvertie([this] { Chercher(); }); });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { ExecuterActionAvertie([this] { Ajouter(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { ExecuterActionAvertie([this] { Supprimer(); }); });
  // Every rate is written as it is left; the rate being typed is the one pending: a click on "A&nnuler" leaves the
  // focus in its field, so that it is not written, and the year is shown again as stored.
  BitBtnAnnuler->setFocusPolicy(Qt::NoFocus);
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { ExecuterActionAvertie([this] { AfficherAnnee(); }); });
  // Closing saves nothing itself, as the rates are written one by one when their fields are left.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  principal->addLayout(gauche, 1);
  principal->addLayout(droite);
  setFixedWidth(926);
  resize(926, 600);
  ApresCreation();
}

int TFormAsTarifTgap::ShowModal() { return ExecuterModal(*this); }

void TFormAsTarifTgap::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionAvertie([this] { Preparer(); });
}

// Gives the first edit registered for the column, so for one present in both waste grids it is
// that of the 2024 grid, built first. The result is null for a column without an edit, which
// includes waste columns absent from the table.
QLineEdit* TFormAsTarifTgap::EditTarif(const std::string& Colonne) const {
  for (const TEditTarif& e : Edits)
    if (e.Colonne == Colonne) return e.Edit;
  return nullptr;
}

// The ascending order matters: the navigation buttons step through this list, and back() is taken
// as the latest year. A year having only a waste row is not listed.
void TFormAsTarifTgap::ChargerAnnees() {
  FAnnees.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_REVISION", "SELECT TTA_MIL FROM PARAM_TARIF_TGAP_AUTRE ORDER BY TTA_MIL");
  for (; !q->Eof(); q->Next()) FAnnees.push_back(q->FieldByName("TTA_MIL").AsInteger());
}

// Opens on the latest year. With no year stored, one is asked for and its rates are created before
// the list is read again; declining closes the window, as there would be nothing to edit.
void TFormAsTarifTgap::Preparer() {
  PageControl->setCurrentIndex(0);
  ChargerAnnees();
  if (FAnnees.empty()) {
    const std::optional<int32_t> premiere = DemanderAnnee ? DemanderAnnee() : std::nullopt;
    if (!premiere) {
      done(mrCancel);
      return;
    }
    TCellulesTGAP::AjouterNouveauBaremes(*premiere);
    ChargerAnnees();
  }
  // Tested again because back() on an empty vector is undefined, should the list still be empty
  // after the creation.
  if (!FAnnees.empty()) AllerA(FAnnees.back());
}

// Every change of year goes through here, in this order: the other two calls read FAnnee, and the
// waste row must be there before a field can be edited.
void TFormAsTarifTgap::AllerA(int32_t A) {
  FAnnee = A;
  AssurerLigneDND();
  AfficherAnnee();
}

// EcrireTarif only updates, and an UPDATE matching no row succeeds without storing anything, so
// waste rates typed for a year without this row would be lost silently. Year 0 means that none is
// selected and must not create a row.
void TFormAsTarifTgap::AssurerLigneDND() {
  if (FAnnee == 0) return;
  if (KELBdd::CreerRequete("DB_C_REVISION", Format("SELECT TTD_MIL FROM PARAM_TARIF_TGAP_DND WHERE TTD_MIL = %d", FAnnee))->Eof())
    KELBdd::ExecuterSQL("DB_C_REVISION", Format("INSERT INTO PARAM_TARIF_TGAP_DND (TTD_MIL) VALUES (%d)", FAnnee));
}

// Reads both rows of the current year again and refills every edit, replacing any text not yet
// written. setText does not emit editingFinished, so showing a year writes nothing back.
void TFormAsTarifTgap::AfficherAnnee() {
  DBTextTTA_MIL->setText(FAnnee == 0 ? QString() : QString::number(FAnnee));
  LabelPeriode->setText(QString::fromUtf8(Format("Soit pour la période du 1er Janvier %d au 31 Décembre %d", FAnnee, FAnnee).c_str()));
  // The radioactive waste tab appears from 2024 on.
  PageControl->setTabVisible(PageControl->indexOf(OngletRadioactifs), FAnnee > 2023);
  // The two conditions are complementary, so exactly one grid is shown: 2024 takes the older
  // layout, 2025 the newer.
  GrilleDND2025->setVisible(FAnnee > 2024);
  GrilleDND2024->setVisible(FAnnee <= 2024);
  std::unique_ptr<TKELQuery> a = KELBdd::CreerRequete("DB_C_REVISION", Format("SELECT * FROM PARAM_TARIF_TGAP_AUTRE WHERE TTA_MIL = %d", FAnnee));
  std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete("DB_C_REVISION", Format("SELECT * FROM PARAM_TARIF_TGAP_DND WHERE TTD_MIL = %d", FAnnee));
  // The two queries run once and serve all the edits, each picking its table by its flag. A
  // missing row leaves its fields blank.
  for (const TEditTarif& e : Edits) {
    TKELQuery& q = e.DND ? *d : *a;
    e.Edit->setText(q.Eof() ? QString() : QString::fromStdString(TexteTarif(q.FieldByName(e.Colonne))));
  }
}

// Writes one rate into the year shown, so FAnnee must still be the year the text was typed for.
// SQLTarif runs while the statement is being built: an invalid amount throws before anything is
// executed, and the stored rate stays as it was. The text enters the SQL only as NULL or as the
// number SQLTarif rebuilds.
void TFormAsTarifTgap::EcrireTarif(const TEditTarif& E) {
  if (FAnnee == 0) return;
  KELBdd::ExecuterSQL("DB_C_REVISION", Format("UPDATE %s SET %s = %s WHERE %s = %d", E.DND ? "PARAM_TARIF_TGAP_DND" : "PARAM_TARIF_TGAP_AUTRE",
                                              E.Colonne, SQLTarif(E.Edit->text().toStdString()), E.DND ? "TTD_MIL" : "TTA_MIL", FAnnee));
}

// Offers the years already loaded, with the current one preselected; cancelling stays on it.
void TFormAsTarifTgap::Chercher() {
  if (FAnnees.empty()) return;
  QStringList annees;
  for (int32_t a : FAnnees) annees << QString::number(a);
  QInputDialog choix(this);
  choix.setWindowTitle(QString::fromUtf8("Sélection"));
  choix.setLabelText(QString::fromUtf8("Millésime"));
  choix.setComboBoxItems(annees);
  choix.setComboBoxEditable(false);
  choix.setTextValue(QString::number(FAnnee));
  if (ExecuterModal(choix) != QDialog::Accepted) return;
  const int32_t a = choix.textValue().toInt();
  // Only a listed year is opened, because AllerA does not check its argument and would create a
  // waste row for whatever it is given.
  if (std::find(FAnnees.begin(), FAnnees.end(), a) != FAnnees.end()) AllerA(a);
}

// The list is read again before the duplicate test, so that a year added elsewhere since the last
// load is refused too. The second load picks up the new year, without which the navigation buttons
// would not find it.
void TFormAsTarifTgap::Ajouter() {
  const std::optional<int32_t> a = DemanderAnnee ? DemanderAnnee() : std::nullopt;
  if (!a) return;
  ChargerAnnees();
  if (std::find(FAnnees.begin(), FAnnees.end(), *a) != FAnnees.end()) throw EGestion("Ce millésime existe déjà !");
  TCellulesTGAP::AjouterNouveauBaremes(*a);
  ChargerAnnees();
  AllerA(*a);
}

// Deletes the year from both tables, then moves to the latest one left. The waste row goes first:
// the years are listed from the other table, so if the second deletion fails the year is still
// listed and can be deleted again.
void TFormAsTarifTgap::Supprimer() {
  if (FAnnee == 0) return;
  if (KelMessageDlg::Afficher("Attention !\r\nVous allez supprimer le tarif en cours, êtes vous sûr ?", mtConfirmation, mbYesNo) != mrYes) return;
  KELBdd::ExecuterSQL("DB_C_REVISION", Format("DELETE FROM PARAM_TARIF_TGAP_DND WHERE TTD_MIL = %d", FAnnee));
  KELBdd::ExecuterSQL("DB_C_REVISION", Format("DELETE FROM PARAM_TARIF_TGAP_AUTRE WHERE TTA_MIL = %d", FAnnee));
  ChargerAnnees();
  if (FAnnees.empty()) {
    // Reset before closing so that a field losing focus on the way out writes nothing, EcrireTarif
    // ignoring year 0.
    FAnnee = 0;
    done(mrOk);
    return;
  }
  AllerA(FAnnees.back());
}

}  // namespace kel
