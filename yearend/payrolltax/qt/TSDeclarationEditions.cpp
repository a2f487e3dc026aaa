// The salary-tax lists and their selection dialog (see TSDeclarationEditions.h).
#include "yearend/payrolltax/qt/TSDeclarationEditions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <deque>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/Selection.h"
#include "yearend/payrolltax/salarytax/DatamoduleTS.h"
#include "yearend/payrolltax/salarytax/EditionsTS.h"
#include "yearend/framework/qt/BandesEditionORI.h"

namespace kel {

namespace {

// Prints two salary-tax lists, the taxable bases and the employees by establishment, with one form
// class whose layout follows its type. Charger flattens the data into FRangees, headings and
// subtotals included, and the detail band prints the entry at FRangee. The selection dialog checks
// the bounds, fills in a new form and hands it to Sortir. TIQRTSListe runs the same form without a
// preview, through Preparer, Executer and Liberer in that order.
const char* NomTSE(const std::string& Nom) {
  // Growth at the end of a deque leaves existing strings in place, so the pointers handed to the
  // report components stay valid.
  static std::deque<std::string> noms;
  noms.push_back(Nom);
  return noms.back().c_str();
}

std::string MontantTSE(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// A rate of 0 prints blank.
std::string TauxTSE(const std::string& T) {
  const Currency c = ts::MontantTexte(T);
  return c == Currency() ? std::string() : KELFormater::Nombre(c, ktcMonnetaire);
}

const char* const MoisTSE[12] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                 "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};

}  // namespace

TFormTSEditionListe::TFormTSEditionListe(QWidget* Parent, TTypeEditionTS Type) : TFicheBDDEdition(Parent), FType(Type) {
  setObjectName(Type == teSalaires ? "FormTSSalairesFraisProf" : "FormTSSignaletique");
  FctCode = "RTSA";
  EnteteAuto = false;
  GestionMilliard = Type == teSalaires;
  const bool bases = Type == teSalaires;
  const double largeur = bases ? 277 : 190;
  FRapport.Name = bases ? "QuickRepSalairesFraisProf" : "QuickRepSignaletique";
  if (bases) FRapport.Page.Orientation = TQROrientation::poLandscape;
  // The row count is passed as a function because FRangees is still empty here; Charger fills it
  // later.
  ParcourirRangeesORI(FRapport, FRangee, [this] { return static_cast<int>(FRangees.size()); }, [this] { return Titre(); });
  auto& entete = AjouterEnteteORI(FRapport, "QRLabelDossier", [this] { return Titre(); }, largeur, false);
  qr::Expression(entete, "QRLabelAnnee", [this] { return "Année civile - " + std::to_string(FExerciceCivil); }, 0, 13, largeur, taCentre);
  std::vector<std::pair<std::string, double>> colonnes;
  // Must hold as many entries as the caption list, since the caption loop looks up each width here
  // by position.
  std::vector<std::pair<double, double>> positions;  // left, width of each printed column
  if (bases) {
    colonnes = {{"Code salarié", 0}, {"Nom  prénom", 22}};
    positions = {{0, 22}, {22, 55}};
    // Twelve columns of 16.6 starting at 77 end at 276.2, just inside the width of 277.
    for (int m = 0; m < 12; ++m) {
      colonnes.emplace_back(MoisTSE[m], 77 + 16.6 * m);
      positions.emplace_back(77 + 16.6 * m, 16.6);
    }
  } else {
    colonnes = {{"Etablissement n°", 0}, {"Dénomination", 30}, {"Secteur", 90}, {"Chiffre d'affaires N-1 total", 115},
                {"opér. non-assuj.", 145}, {"D.O.M. Tx specifique", 172}};
    positions = {{0, 30}, {30, 60}, {90, 25}, {115, 28}, {145, 25}, {172, 18}};
  }
  int n = 0;
  // The comma joins the increment to the single statement of the loop, so n moves on only after it
  // has served for both the name and the width.
  for (const auto& [texte, gauche] : colonnes)
    qr::Libelle(entete, NomTSE("QRLabelColonne" + std::to_string(n)), texte, gauche, 22, positions[static_cast<size_t>(n)].second, taGauche, 7, fsGras),
        ++n;
  auto& bande = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  bande.Height = 5;
  for (size_t c = 0; c < positions.size(); ++c) {
    // Each cell holds two overlaid texts, one regular and one bold, and only the one matching the
    // row's weight returns something. A row may have fewer columns than the band: a one-column
    // heading leaves the other 13 cells blank.
    const auto cellule = [this, c](bool Gras) {
      return [this, c, Gras]() -> std::string {
        if (FRangee < 0 || FRangee >= static_cast<int>(FRangees.size())) return std::string();
        const TRangeeEditionTS& r = FRangees[static_cast<size_t>(FRangee)];
        return r.Gras == Gras && c < r.Colonnes.size() ? r.Colonnes[c] : std::string();
      };
    };
    // Amounts are right-aligned: the months from column 2 in the bases list, the turnovers and the
    // rate from column 3 in the other.
    const TAlignementTexte a = (bases && c >= 2) || (!bases && c >= 3) ? taDroite : taGauche;
    qr::Expression(bande, NomTSE(Format("QRDBText%d", static_cast<int>(c))), cellule(false), positions[c].first, 0.5, positions[c].second, a);
    qr::Expression(bande, NomTSE(Format("QRDBTextGras%d", static_cast<int>(c))), cellule(true), positions[c].first, 0.5, positions[c].second, a,
                   fsGras);
  }
  AjouterPiedEditionORI(FRapport, "QRBandPied", 90, largeur);
  DefinirQuickRep(FRapport);
}

TFormTSEditionListe::~TFormTSEditionListe() = default;

std::string TFormTSEditionListe::Titre() const {
  return FType == teSalaires ? "Bases imposables par établissement" : "Liste des salariés par établissement";
}

void TFormTSEditionListe::Charger() {
  FRangees.clear();
  if (FType == teSignaletique) {
    // Each establishment entry gives one bold row followed by its employees. The employee bounds
    // play no part in this list.
    for (const TAffectationEditionTS& a : LireSignaletiqueTS(FExerciceCivil, FEtabDeb, FEtabFin)) {
      FRangees.push_back({{a.Etablissement, a.Denomination, a.NomSecteur, a.Annee == 0 ? "" : MontantTSE(a.CA),
                           a.Annee == 0 ? "" : MontantTSE(a.CANonAssujetti), TauxTSE(a.Taux)},
                          true});
      for (const TSalarieEditionTS& s : a.Salaries) FRangees.push_back({{s.Code, s.NomPrenom, "N° sécurité sociale   " + s.NumeroSecu}, false});
    }
    return;
  }
  // The rows must arrive grouped by establishment, then by sector, because the breaks below
  // compare neighbours only. A group split in two would get two headings and two partial
  // subtotals.
  const std::vector<TBaseEditionTS> bases = LireBasesTS(FExerciceCivil, FEtabDeb, FEtabFin, FSalDeb, FSalFin);
  // Three running totals per month: the first two are cleared at the end of their group, the third
  // runs to the end of the list.
  std::array<Currency, 12> etab{}, secteur{}, general{};
  auto sommes = [](const std::string& A, const std::string& B, const std::array<Currency, 12>& S) {
    TRangeeEditionTS r{{A, B}, true};
    for (const Currency& c : S) r.Colonnes.push_back(MontantTSE(c));
    return r;
  };
  for (size_t i = 0; i < bases.size(); ++i) {
    const TBaseEditionTS& b = bases[i];
    const bool nouvelEtab = i == 0 || bases[i - 1].Etablissement != b.Etablissement;
    // A new establishment also opens a new sector, even when the sector's name is the same as on
    // the row before.
    const bool nouveauSecteur = nouvelEtab || bases[i - 1].NomSecteur != b.NomSecteur;
    if (nouvelEtab) FRangees.push_back({{"Etablissement " + b.Etablissement + " " + b.Denomination}, true});
    if (nouveauSecteur) FRangees.push_back({{"Secteur " + b.NomSecteur}, true});
    TRangeeEditionTS r{{b.CodeSalarie, b.NomPrenom}, false};
    for (int m = 0; m < 12; ++m) {
      // The month's taxable base: its salaries (the professional expenses are not part of it).
      const Currency v = b.Salaires[m];
      r.Colonnes.push_back(MontantTSE(v));
      // For example, January bases of 100 and 200 in one establishment and 50 in the next, all in
      // one sector, give sector and establishment subtotals of 300, then of 50, and a general
      // total of 350.
      etab[m] += v;
      secteur[m] += v;
      general[m] += v;
    }
    FRangees.push_back(r);
    // True on the last row, which also keeps the sector test below from reading past the end of
    // the list.
    const bool finEtab = i + 1 == bases.size() || bases[i + 1].Etablissement != b.Etablissement;
    if (finEtab || bases[i + 1].NomSecteur != b.NomSecteur) {
      // The sector is closed before its establishment, so its subtotal prints first.
      FRangees.push_back(sommes("", "Sous-total secteur  " + b.NomSecteur, secteur));
      secteur = {};
    }
    if (finEtab) {
      FRangees.push_back(sommes("", "Sous-total établissement  " + b.Denomination, etab));
      etab = {};
    }
  }
  // No total is added for an empty selection: LancerEdition recognises one by FRangees being
  // empty.
  if (!bases.empty()) {
    FRangees.push_back(sommes("", "Total Général", general));
    // The annual figure adds the twelve general totals and prints in the first month's column.
    Currency annuel;
    for (const Currency& c : general) annuel += c;
    FRangees.push_back({{"", "Total Général Annuel", MontantTSE(annuel)}, true});
  }
}

// Reloads the rows at each call, so the year and the bounds must be set first. An empty list
// returns false, with a message unless the destination is diNeant; with rows, diNeant returns true
// and shows nothing.
bool TFormTSEditionListe::LancerEdition(TDestinationImpression TypeLancement) {
  Charger();
  FRangee = -1;
  if (FRangees.empty()) {
    if (TypeLancement != diNeant) KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection.", mtInformation, mbOKSeul);
    return false;
  }
  if (TypeLancement == diPrevu) PrevisualiserModal();
  else if (TypeLancement == diImprimante) {
    // Printed as the print button prints: the printer choice window, then the printer, no preview before it.
    TBoutonImprimer impression(this);
    impression.QuickReport = &FRapport;
    impression.Click();
  }
  return true;
}

TIQRTSListe::TIQRTSListe(TTypeEditionTS Type, std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe), FType(Type) {}
TIQRTSListe::~TIQRTSListe() = default;

std::string TIQRTSListe::TitreEdition() const {
  return FType == teSalaires ? "Bases imposables par établissement" : "Liste des salariés par établissement";
}

void TIQRTSListe::Preparer() {
  if (FType == teSalaires) FEdition = std::make_unique<TFormTSSalairesFraisProf>();
  else FEdition = std::make_unique<TFormTSSignaletique>();
  int a = 0, m = 0, j = 0;
  // The year comes from the start of the financial year: one running from July 2024 to June 2025
  // prints 2024.
  DecodeDate(DebutExercice(), a, m, j);
  FEdition->FExerciceCivil = a;
  FEdition->FEtabDeb = FEdition->FSalDeb = "";
  FEdition->FEtabFin = FEdition->FSalFin = "ZZZZZZZZ";
  // Kept for Executer, which records no pages when the list was empty.
  FLignes = FEdition->LancerEdition(diNeant);
}

void TIQRTSListe::Executer() {
  FPages.clear();
  if (!FLignes || !FEdition) return;
  FPages = PagesQuickRep(FEdition->Rapport());
}

void TIQRTSListe::Liberer() {
  FPages.clear();
  FLignes = false;
  FEdition.reset();
}

// Numbers start at 1, and one outside the recorded pages throws.
std::shared_ptr<const IPageEnregistree> TIQRTSListe::PageEdition(int Numero) const { return FPages.at(static_cast<size_t>(Numero - 1)); }

TFormTSEditions::TFormTSEditions(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormTSEditions");
  setWindowTitle(QString::fromUtf8("taxe sur les salaires - éditions diverses"));
  auto* principal = new QVBoxLayout(this);
  // Builds one group of bounds and stores its widgets in the members passed by reference, so both
  // groups behave alike.
  auto groupe = [this, principal](const QString& Titre, QGroupBox*& G, QCheckBox*& C, QLineEdit*& Deb, QLineEdit*& Fin, QPushButton*& BDeb,
                                  QPushButton*& BFin, bool Salarie) {
    G = new QGroupBox(this);
    auto* l = new QGridLayout(G);
    C = new QCheckBox(Titre, G);
    l->addWidget(C, 0, 0, 1, 3);
    l->addWidget(new QLabel(QString::fromUtf8("Début :"), G), 1, 0);
    Deb = new QLineEdit(G);
    l->addWidget(Deb, 1, 1);
    BDeb = new QPushButton("...", G);
    l->addWidget(BDeb, 1, 2);
    l->addWidget(new QLabel("Fin :", G), 2, 0);
    Fin = new QLineEdit(G);
    l->addWidget(Fin, 2, 1);
    BFin = new QPushButton("...", G);
    l->addWidget(BFin, 2, 2);
    principal->addWidget(G);
    // The pointers are captured by value, since the connection outlives this call. Unticking also
    // clears both bounds, so a disabled edit does not keep a typed limit.
    connect(C, &QCheckBox::toggled, this, [Deb, Fin, BDeb, BFin](bool Coche) {
      for (QWidget* w : std::initializer_list<QWidget*>{Deb, Fin, BDeb, BFin}) w->setEnabled(Coche);
      if (!Coche) {
        Deb->clear();
        Fin->clear();
      }
    });
    QLineEdit* deb = Deb;
    QLineEdit* fin = Fin;
    connect(BDeb, &QPushButton::clicked, this, [this, deb, Salarie] { Choisir(deb, Salarie); });
    connect(BFin, &QPushButton::clicked, this, [this, fin, Salarie] { Choisir(fin, Salarie); });
  };
  groupe("Etablissements", GroupeEtablissements, CheckEtablissements, EditEtabDeb, EditEtabFin, BoutonEtabDeb, BoutonEtabFin, false);
  groupe(QString::fromUtf8("Salariés"), GroupeSalaries, CheckSalaries, EditSalDeb, EditSalFin, BoutonSalDeb, BoutonSalFin, true);
  auto* boutons = new QHBoxLayout;
  BoutonApercu = new QPushButton(QString::fromUtf8("Aperçu..."), this);
  BoutonImprimer = new QPushButton("Imprimer...", this);
  BoutonFermer = new QPushButton("Fermer", this);
  for (QPushButton* b : {BoutonApercu, BoutonImprimer, BoutonFermer}) {
    // Qt makes push buttons in a dialog auto-default, so without this the Enter key in an edit
    // could press one of these three.
    b->setAutoDefault(false);
    boutons->addWidget(b);
  }
  principal->addLayout(boutons);
  connect(BoutonApercu, &QPushButton::clicked, this, [this] { Lancer(diPrevu); });
  connect(BoutonImprimer, &QPushButton::clicked, this, [this] { Lancer(diImprimante); });
  connect(BoutonFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // The launch goes through a replaceable function, which receives the form with its year and
  // bounds already set.
  Sortir = [](TFormTSEditionListe& Edition, TDestinationImpression Destination) { Edition.LancerEdition(Destination); };
}

void TFormTSEditions::Choisir(QLineEdit* Edit, bool Salarie) {
  std::vector<std::string> liste;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Salarie ? "SELECT *  FROM TS_SALARIE ORDER BY TSS_SAL_CODE" : "SELECT *  FROM TS_ETABLISSEMENT ORDER BY TSE_ETA_CODE");
  const char* code = Salarie ? "TSS_SAL_CODE" : "TSE_ETA_CODE";
  const char* libelle = Salarie ? "TSS_SAL_NOM" : "TSE_ETA_LIB";
  // Each entry is offered as code=name. If the choice window returns false, the edit keeps its
  // text.
  for (q->First(); !q->Eof(); q->Next()) liste.push_back(q->FieldByName(code).AsString() + "=" + q->FieldByName(libelle).AsString());
  std::string choisi;
  if (TFormChoixListe::AfficherFeuille(liste, choisi, Salarie ? "Salariés" : "Etablissements", false)) Edit->setText(QString::fromStdString(choisi));
}

void TFormTSEditions::Initialiser() {
  // The height is saved only once, so reopening the dialog does not shrink it further. With 400
  // and a group of 120, each opening gives 280, not 160 the second time.
  if (FHauteurOrigine == 0) FHauteurOrigine = height();
  for (QCheckBox* c : {CheckEtablissements, CheckSalaries}) {
    // Qt emits toggled only on a change of state. Ticking first guarantees that the unticking
    // fires and that the edits are disabled and cleared, even on a new box.
    c->setChecked(true);
    c->setChecked(false);
  }
  // Must follow the loop above, whose unticking empties these edits.
  for (QLineEdit* e : {EditEtabFin, EditSalFin}) e->setText("ZZZZZZZZZZ");
  const bool bases = FTypeEditions == teSalaires;
  setWindowTitle(QString::fromUtf8(bases ? "Edition des bases imposables" : "Edition des salariés / établissements"));
  GroupeSalaries->setVisible(bases);
  if (!bases) resize(width(), FHauteurOrigine - GroupeSalaries->sizeHint().height());
}

// The type must be set beforehand, as the title and the visible groups depend on it. Bounds from
// an earlier opening are reset.
int TFormTSEditions::ShowModal() {
  Initialiser();
  return ExecuterModal(*this);
}

bool TFormTSEditions::Lancer(TDestinationImpression Destination) {
  const bool bases = FTypeEditions == teSalaires;
  const std::string etabDeb = EditEtabDeb->text().trimmed().toStdString(), etabFin = EditEtabFin->text().trimmed().toStdString();
  const std::string salDeb = EditSalDeb->text().trimmed().toStdString(), salFin = EditSalFin->text().trimmed().toStdString();
  // The bounds are checked as typed, before the empty ones are replaced; an empty result means
  // they are accepted.
  const std::string refus = ControlerBornesEditionTS(etabDeb, etabFin, salDeb, salFin, bases);
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return false;
  }
  // An empty bound is the first or last code of its list.
  auto borne = [](const std::string& Texte, bool Salarie, bool Debut) {
    if (!Texte.empty()) return Texte;
    const std::string sql = Salarie ? std::string("SELECT ") + (Debut ? "MIN" : "MAX") + "(TSS_SAL_CODE) AS CODE FROM TS_SALARIE"
                                    : std::string("SELECT ") + (Debut ? "MIN" : "MAX") + "(TSE_ETA_CODE) AS CODE FROM TS_ETABLISSEMENT";
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", sql);
    // MIN or MAX over an empty table still returns one row, holding null, so testing for the end
    // of the result is not enough.
    return q->Eof() || q->FieldByName("CODE").IsNull() ? std::string() : q->FieldByName("CODE").AsString();
  };
  std::unique_ptr<TFormTSEditionListe> f;
  if (bases) f = std::make_unique<TFormTSSalairesFraisProf>(this);
  else f = std::make_unique<TFormTSSignaletique>(this);
  f->FExerciceCivil = FAnnee;
  f->FEtabDeb = borne(etabDeb, false, true);
  f->FEtabFin = borne(etabFin, false, false);
  f->FSalDeb = borne(salDeb, true, true);
  f->FSalFin = borne(salFin, true, false);
  // The form is destroyed when this method returns, so a replacement for Sortir must not keep the
  // reference.
  Sortir(*f, Destination);
  // Says that the bounds were accepted and the list launched, not that it had rows.
  return true;
}

// Both names create the same class; only the type passed to it tells the two prints apart.
void EnregistrerEditionsTSListes() {
  EnregistrerClasseIntegrationQR("TIQRTSSignaletique", [] { return std::make_unique<TIQRTSListe>(teSignaletique); });
  EnregistrerClasseIntegrationQR("TIQRTSSalairesFraisProf", [] { return std::make_unique<TIQRTSListe>(teSalaires); });
}

}  // namespace kel
