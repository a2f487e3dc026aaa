// The prints of the margin analysis (see E_EditionMarges.h).
#include "accounting/margins/E_EditionMarges.h"

#include <array>
#include <memory>
#include <string>

#include "accounting/balances/OutilsBalances.h"
#include "accounting/balances/OutilsEditionsBalances.h"
#include "accounting/margins/AnalyseMarges.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELNombres.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

using balances::Etiquette;
using balances::Montant;
using balances::MontantAvecZero;
using balances::MontantSansZero;
using balances::Texte;

// The dates of the three years' columns, N-1 and N-2 empty without an end of exercise.
std::array<std::string, 3> DatesColonnes(const TAnalyseMarges& A) {
  // Slot 0 is N, 1 is N-1, 2 is N-2. The print handlers read an empty string as a year that
  // doesn't exist and blank its column, so the two tests here decide what is shown.
  return {DateToStr(DateRevision()), FinExerciceNMoins(1) == 0 ? std::string() : DateToStr(A.DateN_1),
          FinExerciceNMoins(2) == 0 ? std::string() : DateToStr(A.DateN_2)};
}

// Counts with a query of its own, apart from the report's. A missing table is tested first and
// gives 0, since the SELECT would fail on it. Table goes into the SQL text as it stands, so it
// must be a name fixed in the code.
int32_t NombreLignes(const char* Table) {
  if (!KELBdd::ExisteTable("DB_TEMP", Table)) return 0;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), std::string("SELECT COUNT(*) AS NB FROM ") + Table);
  TField* f = q->FindField("NB");
  return f == nullptr || f->IsNull() ? 0 : static_cast<int32_t>(f->AsFloat());
}

// The report over Table in ID order, opened before each print; nothing printed without rows.
struct TRapportMarges {
  // Held by reference: the analysis has to outlive the report, whose handlers read its dates and
  // accounting totals while printing.
  const TAnalyseMarges& Analyse;
  TQuickRep Rapport;
  // Owned here; Rapport.DataSet just borrows the pointer. Null until Ouvrir has found the work
  // table.
  std::unique_ptr<TKELQuery> Table;
  explicit TRapportMarges(const TAnalyseMarges& A) : Analyse(A) {}
  // Called from the report's BeforePrint, so a second print reads the work table as it stands then
  // and not the rows of the first. Without the table both Table and DataSet stay null.
  void Ouvrir(const char* NomTable) {
    Table.reset();
    Rapport.DataSet = nullptr;
    if (!KELBdd::ExisteTable("DB_TEMP", NomTable)) return;
    // The detail's groups break when their expression changes, so the rows of one item and
    // category must follow one another in ID order.
    Table = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), std::string("SELECT * FROM ") + NomTable + " ORDER BY ID");
    Table->First();
    Rapport.DataSet = Table.get();
  }
  // Adds the page header shared by the two prints; the caller may then add labels to the same
  // band. Hauteur must leave room for them below the title, which ends at 12.
  void Entete(const std::string& Titre, double Hauteur) {
    TQRCustomBand& e = Rapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
    e.Height = Hauteur;
    TQRLabel& dossier = Etiquette(e, "QRLabelDossier", 0, 0, 150, 4.5);
    TQRLabel& titre = Etiquette(e, "QRLabelTitre", 0, 5, 190, 7, Titre, taCentre);
    titre.Font.Taille = 14, titre.Font.Style = fsGras;
    // Filled at print time and not at construction. A caller that sets its own BeforePrint on this
    // band must call this one too, or the line stays empty.
    e.BeforePrint = [&dossier](TQRCustomBand&, bool&) { dossier.Caption = balances::LigneDossier(); };
  }
};

}  // namespace

// ---- By item ----

struct TFormEditionMargePoste::TDonnees : TRapportMarges {
  using TRapportMarges::TRapportMarges;
  Currency TotalCA, TotalMarge;
};

// Lays out the bands once; the figures come later from the handlers. The report's BeforePrint
// opens the table, the header sets the dates, the detail fills and sums a row, the summary
// compares. They capture this, which holds because the class can't be copied.
TFormEditionMargePoste::TFormEditionMargePoste(const TAnalyseMarges& Analyse) : F(std::make_unique<TDonnees>(Analyse)) {
  TQuickRep& r = F->Rapport;
  r.Name = "QuickRepMargePoste";
  r.ReportTitle = "Edition des marges par postes";
  r.Font.Nom = "Arial", r.Font.Taille = 8;
  r.PrintIfEmpty = false;
  F->Entete("Edition des marges par poste", 24);
  TQRCustomBand& e = *r.Bande(TQRBandType::rbPageHeader);
  // Left edges of the five amount columns, shared by titles, lines and totals. The step is 24.5
  // for a width of 24, and the last column ends at 166 + 24 = 190, the title's width.
  constexpr double x[5] = {68, 92.5, 117, 141.5, 166};
  TQRLabel* titres[5];
  Etiquette(e, "QRLabelPoste", 0, 14, 16, 8, "N° Poste").Font.Style = fsGras;
  Etiquette(e, "QRLabelLibelle", 16, 14, 52, 8, "Libellé").Font.Style = fsGras;
  for (int k = 0; k < 5; ++k) {
    titres[k] = &Etiquette(e, "QRLabelTitre" + std::to_string(k), x[k], 14, 24, 8, "", taDroite);
    titres[k]->Font.Style = fsGras, titres[k]->WordWrap = true;
  }
  // Entete's handler is copied before being replaced, then called first inside the new one;
  // without it the dossier line would not be filled.
  auto entete = e.BeforePrint;
  e.BeforePrint = [this, entete, titres](TQRCustomBand& B, bool& P) {
    entete(B, P);
    const std::array<std::string, 3> d = DatesColonnes(F->Analyse);
    titres[0]->Caption = "Chiffre d'affaires au\n" + d[0];
    titres[1]->Caption = "Marge au\n" + d[0];
    titres[2]->Caption = "Pourcentage au\n" + d[0];
    // Without that year the title is blank, and so is the column in the lines below.
    titres[3]->Caption = d[1].empty() ? std::string() : "Pourcentage au\n" + d[1];
    titres[4]->Caption = d[2].empty() ? std::string() : "Pourcentage au\n" + d[2];
  };

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 4.4;
  TQRLabel& code = Etiquette(d, "QRDBTextTMP_POSTE_CODE", 0, 0.3, 16, 3.8);
  TQRLabel& lib = Etiquette(d, "QRDBTextTMP_POSTE_LIB", 16, 0.3, 52, 3.8);
  TQRLabel* montants[5];
  for (int k = 0; k < 5; ++k) montants[k] = &Etiquette(d, "QRLabelMontant" + std::to_string(k), x[k], 0.3, 24, 3.8, "", taDroite);
  d.BeforePrint = [this, &code, &lib, montants](TQRCustomBand&, bool&) {
    TKELQuery& t = *F->Table;
    const std::array<std::string, 3> dates = DatesColonnes(F->Analyse);
    code.Caption = Texte(t, "TMP_POSTE_CODE");
    lib.Caption = RendreInsecable(Texte(t, "TMP_POSTE_LIB"));
    const Currency ca = Montant(t, "TMP_CA"), marge = Montant(t, "TMP_MARGE");
    // Summed as the rows go by, so the totals cover just the rows printed.
    F->TotalCA += ca, F->TotalMarge += marge;
    montants[0]->Caption = MontantAvecZero(ca);
    montants[1]->Caption = MontantAvecZero(marge);
    montants[2]->Caption = MontantAvecZero(Montant(t, "TMP_POUR_N"));
    montants[3]->Caption = dates[1].empty() ? std::string() : MontantAvecZero(Montant(t, "TMP_POUR_N_1"));
    montants[4]->Caption = dates[2].empty() ? std::string() : MontantAvecZero(Montant(t, "TMP_POUR_N_2"));
  };

  // The print's totals, the accounting's, their difference.
  TQRCustomBand& s = r.AjouterBande(TQRBandType::rbSummary, "QRBandSummary");
  s.Height = 16;
  TQRLabel* lignes[3][3];
  const char* const libelles[3] = {"Total édition", "Total comptabilité", "Différence"};
  for (int k = 0; k < 3; ++k) {
    lignes[k][0] = &Etiquette(s, "QRLabelTotal" + std::to_string(k), 16, 1 + 5 * k, 52, 3.8, libelles[k]);
    lignes[k][1] = &Etiquette(s, "QRLabelTotalCA" + std::to_string(k), x[0], 1 + 5 * k, 24, 3.8, "", taDroite);
    lignes[k][2] = &Etiquette(s, "QRLabelTotalMarge" + std::to_string(k), x[1], 1 + 5 * k, 24, 3.8, "", taDroite);
    for (TQRLabel* l : lignes[k]) l->Font.Style = fsGras;
  }
  s.BeforePrint = [this, lignes](TQRCustomBand&, bool&) {
    // Print minus accounting: 1000 printed against 1200 in the accounts gives -200, so a negative
    // difference means the print holds less.
    const Currency ca[3] = {F->TotalCA, F->Analyse.FTotalComptaCA, F->TotalCA - F->Analyse.FTotalComptaCA};
    const Currency marge[3] = {F->TotalMarge, F->Analyse.FTotalComptaMarge, F->TotalMarge - F->Analyse.FTotalComptaMarge};
    for (int k = 0; k < 3; ++k) {
      lignes[k][1]->Caption = MontantAvecZero(ca[k]);
      lignes[k][2]->Caption = MontantAvecZero(marge[k]);
    }
  };
  balances::AjouterPiedDePage(r);
  r.BeforePrint = [this](TQuickRep&) {
    // The same form can be printed again, after a preview for instance; without this reset the
    // second run would add to the first.
    F->TotalCA = F->TotalMarge = Currency();
    F->Ouvrir("TMP_MARGE");
  };
}

// Defined here because TDonnees is complete here and unique_ptr needs the full type to delete it.
TFormEditionMargePoste::~TFormEditionMargePoste() = default;
TQuickRep& TFormEditionMargePoste::QuickRepMargePoste() { return F->Rapport; }
// Starts no print: it runs its own count, so it can be called before the report has opened its
// table.
bool TFormEditionMargePoste::LancerEdition() const { return NombreLignes("TMP_MARGE") > 0; }

// ---- Detail ----

struct TFormEditionMargeDetail::TDonnees : TRapportMarges {
  using TRapportMarges::TRapportMarges;
  // Sums of the current item by year, index 0 for N, 1 for N-1, 2 for N-2. The detail lines add to
  // them and the two footers read them.
  std::array<Currency, 3> Ventes{}, Couts{};
  // Category of the group being printed, kept so that its footer need not rely on the row the
  // query is on by then.
  std::string Categorie;
};

// Nests two groups over the account lines, item outside and category inside. Sums build up in the
// detail band, the category footer shows one set, and the item footer combines both.
TFormEditionMargeDetail::TFormEditionMargeDetail(const TAnalyseMarges& Analyse) : F(std::make_unique<TDonnees>(Analyse)) {
  TQuickRep& r = F->Rapport;
  r.Name = "QuickRepMargeDetail";
  r.ReportTitle = "Edition du détail des marges";
  r.Font.Nom = "Arial", r.Font.Taille = 8;
  r.PrintIfEmpty = false;
  F->Entete("Edition du détail des marges", 14);
  constexpr double x[3] = {110, 137, 164};

  // Item: its code, label and the years' dates; the sums start again.
  auto& poste = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupPoste");
  poste.Height = 6;
  // Table is null until Ouvrir succeeds; the empty string then avoids dereferencing it.
  poste.Expression = [this] { return F->Table ? Texte(*F->Table, "TMP_POSTE_CODE") : std::string(); };
  TQRLabel& code = Etiquette(poste, "QRLabelPosteCode", 0, 1, 16, 4);
  TQRLabel& lib = Etiquette(poste, "QRLabelPosteLib", 16, 1, 90, 4);
  code.Font.Style = lib.Font.Style = fsGras;
  TQRLabel* dates[3];
  for (int k = 0; k < 3; ++k) {
    dates[k] = &Etiquette(poste, "QRLabelDate" + std::to_string(k), x[k], 1, 26, 4, "", taDroite);
    dates[k]->Font.Style = fsGras;
  }
  poste.BeforePrint = [this, &code, &lib, dates](TQRCustomBand&, bool&) {
    code.Caption = Texte(*F->Table, "TMP_POSTE_CODE");
    lib.Caption = Texte(*F->Table, "TMP_POSTE_LIB");
    const std::array<std::string, 3> d = DatesColonnes(F->Analyse);
    for (int k = 0; k < 3; ++k) dates[k]->Caption = d[static_cast<size_t>(k)];
    // Reset by item and not by category, since the item footer needs sales and costs together.
    F->Ventes.fill(Currency());
    F->Couts.fill(Currency());
  };

  auto& categorie = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCategorie");
  categorie.Height = 5;
  categorie.Expression = [this] { return F->Table ? Texte(*F->Table, "TMP_MARGE_CAT") : std::string(); };
  Etiquette(categorie, "QRLabelNumCompte", 0, 0.8, 20, 3.8, "N° Compte").Font.Style = fsGras;
  TQRLabel& titreCategorie = Etiquette(categorie, "QRLabelCategorie", 20, 0.8, 80, 3.8);
  titreCategorie.Font.Style = fsGras;
  categorie.BeforePrint = [this, &titreCategorie](TQRCustomBand&, bool&) {
    F->Categorie = Texte(*F->Table, "TMP_MARGE_CAT");
    // CategorieVentes alone is tested: a row with another value counts as cost, here as in the
    // detail and the footer.
    titreCategorie.Caption = F->Categorie == CategorieVentes ? "Ventes / Production" : "Coût d'achat / Production";
  };

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 4.2;
  TQRLabel& cpt = Etiquette(d, "QRDBTextCPT_CODE", 0, 0.2, 20, 3.8);
  TQRLabel& libCpt = Etiquette(d, "QRDBTextCPT_LIB", 20, 0.2, 88, 3.8);
  TQRLabel* montants[3];
  for (int k = 0; k < 3; ++k) montants[k] = &Etiquette(d, "QRLabelMontant" + std::to_string(k), x[k], 0.2, 26, 3.8, "", taDroite);
  d.BeforePrint = [this, &cpt, &libCpt, montants](TQRCustomBand&, bool&) {
    TKELQuery& t = *F->Table;
    cpt.Caption = Texte(t, "CPT_CODE");
    libCpt.Caption = RendreInsecable(Texte(t, "CPT_LIB"));
    const char* colonnes[3] = {"TMP_MT_N", "TMP_MT_N_1", "TMP_MT_N_2"};
    // A reference, so the additions below land in the form's sums and not in a copy.
    std::array<Currency, 3>& sommes = Texte(t, "TMP_MARGE_CAT") == CategorieVentes ? F->Ventes : F->Couts;
    for (size_t k = 0; k < 3; ++k) {
      const Currency m = Montant(t, colonnes[k]);
      sommes[k] += m;
      montants[k]->Caption = MontantSansZero(m);
    }
  };

  // Category total, then the item's margin, rate and coefficient.
  TQRCustomBand& piedCategorie = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedCategorie");
  categorie.FooterBand = &piedCategorie;
  piedCategorie.Height = 5;
  Etiquette(piedCategorie, "QRLabelTotal", 20, 0.8, 80, 3.8, "Total").Font.Style = fsGras;
  TQRLabel* totaux[3];
  for (int k = 0; k < 3; ++k) {
    totaux[k] = &Etiquette(piedCategorie, "QRLabelTotal" + std::to_string(k), x[k], 0.8, 26, 3.8, "", taDroite);
    totaux[k]->Font.Style = fsGras;
  }
  piedCategorie.BeforePrint = [this, totaux](TQRCustomBand&, bool&) {
    const std::array<std::string, 3> d = DatesColonnes(F->Analyse);
    const std::array<Currency, 3>& sommes = F->Categorie == CategorieVentes ? F->Ventes : F->Couts;
    for (size_t k = 0; k < 3; ++k) totaux[k]->Caption = d[k].empty() ? std::string() : MontantAvecZero(sommes[k]);
  };
  r.AjouterEnfant(piedCategorie, "QRChildBandEspace").Height = 2;

  TQRCustomBand& piedPoste = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedPoste");
  poste.FooterBand = &piedPoste;
  piedPoste.Height = 15;
  TQRLabel* resultats[3][3];
  const char* const libelles[3] = {"Marge", "Pourcentage", "Coefficient"};
  for (int l = 0; l < 3; ++l) {
    Etiquette(piedPoste, std::string("QRLabel") + libelles[l], 20, 0.8 + 4.5 * l, 80, 3.8, libelles[l]).Font.Style = fsGras;
    for (int k = 0; k < 3; ++k)
      resultats[l][k] = &Etiquette(piedPoste, std::string("QRLabel") + libelles[l] + std::to_string(k), x[k], 0.8 + 4.5 * l, 26,
                                   3.8, "", taDroite);
  }
  piedPoste.BeforePrint = [this, resultats](TQRCustomBand&, bool&) {
    for (size_t k = 0; k < 3; ++k) {
      // Here ca is the cost, unlike TMP_CA in the print by item, which is the sales figure.
      const Currency ve = F->Ventes[k], ca = F->Couts[k];
      resultats[0][k]->Caption = MontantSansZero(TAnalyseMarges::CalculMarge(ve, ca));
      // The rate is blank without sales, the coefficient below is blank without costs: sales 0 and
      // costs 500 leave the rate empty but still have a coefficient computed.
      resultats[1][k]->Caption = ve == Currency() ? std::string() : MontantSansZero(TAnalyseMarges::CalculPour(ve, ca));
      resultats[2][k]->Caption = ca == Currency() ? std::string() : MontantSansZero(TAnalyseMarges::CalculCoeff(ve, ca));
    }
  };
  balances::AjouterPiedDePage(r);
  r.BeforePrint = [this](TQuickRep&) { F->Ouvrir("TMP_MARGE_DET"); };
}

TFormEditionMargeDetail::~TFormEditionMargeDetail() = default;
TQuickRep& TFormEditionMargeDetail::QuickRepMargeDetail() { return F->Rapport; }
bool TFormEditionMargeDetail::LancerEdition() const { return NombreLignes("TMP_MARGE_DET") > 0; }

}  // namespace kel
