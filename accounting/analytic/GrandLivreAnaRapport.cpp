// The analytic ledger's prints (see the header).
#include "accounting/analytic/GrandLivreAnaRapport.h"

#include <utility>
#include <vector>

#include "accounting/Analytique.h"
#include "accounting/U_QRExportCSV.h"
#include "accounting/analytic/BandesAnalytiques.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// Loads the rows of the work table into memory and presents them two ways, as a banded report and
// as a spreadsheet export. The constructor builds the bands once and binds them to lambdas over
// one shared state, so rows and selection must be loaded by Lire before either output is asked
// for. Grouping rests on a list of levels, outer first, whose key strings tell when a group
// breaks; the query's sort order has to agree with those keys. The report adds up its sums as
// detail lines are printed, while the export walks the same rows with its own totals and leaves
// the report's running figures alone.
struct TLigneGLA {
  std::string CptCode, CptLib, N1, N2, N3, LibN1, LibN2, LibN3, Piece, Lib, Jnl, Let, Sections, SectionsBas;
  Currency Debit, Credit;
  TDateTime Date = 0;
  bool LetP1 = false, LetPartiel = false;
};

// Used for movements: a zero comes out blank, so a line shows only the side it carries. TotalGLA
// writes the zero out.
std::string MontantGLA(Currency Valeur) { return KELFormater::Nombre(Valeur, ktcMonnetaireSansZero); }
std::string TotalGLA(Currency Valeur) { return KELFormater::Nombre(Valeur, ktcMonnetaire); }

// A group of the print: its break value, its header (none when empty) and footer captions, its sums.
struct TNiveauGLA {
  using TTexte = std::function<std::string(const TLigneGLA&)>;
  // Lets a level be pushed as a braced list of three callables, with the spreadsheet captions and
  // sums left at their defaults. Passing nullptr gives an empty function, which the code tests to
  // know that a level has no heading.
  TNiveauGLA(TTexte Cle_, TTexte Entete_, TTexte Pied_)
      : Cle(std::move(Cle_)), Entete(std::move(Entete_)), Pied(std::move(Pied_)) {}
  // Neighbouring rows with equal keys form one group. Each level's key also determines the keys of
  // the levels outside it, so an outer break is always an inner break too; a new level must keep
  // this.
  TTexte Cle;
  TTexte Entete;
  // Called with the last row printed, not with the row that caused the break.
  TTexte Pied;
  // The spreadsheet file's heading (none when empty) and total caption.
  std::function<std::string(const TLigneGLA&)> EnteteCSV;
  std::function<std::string(const TLigneGLA&)> PiedCSV;
  // Sums of the report only; the spreadsheet export keeps its own in RemplirCSV.
  Currency Debit, Credit;
};

}  // namespace

// A level count below one is raised to one, so the line is always composed for at least one level.
// The print by section spaces its separator, the other does not.
void LigneSectionsGrandLivreAna(const TSelectionGrandLivreAna& s, std::string& Ligne, std::string& Suite,
                                bool ParSection) {
  LigneSectionsAna(s.N1, s.N2, s.N3, ParSection ? " / " : "/", std::max(1, NombreNiveauxAna()), Ligne, Suite);
}

// Held on the heap by FEtat, so its address stays fixed while the report's lambdas keep references
// to it.
struct TRapportGrandLivreAna::TEtat {
  bool ParSection = true;
  std::vector<TLigneGLA> Lignes;
  // Index of the next row to hand to the engine; BeforePrint rewinds it.
  size_t Suivante = 0;
  // Two rows are needed because a break is detected once Courante has already moved to the next
  // group's first row. Footers therefore name their group from Imprimee, the last detail really
  // printed.
  TLigneGLA Courante, Imprimee;
  std::vector<TNiveauGLA> Niveaux;  // outer first; the first one is the grand total
  // The spreadsheet file's groups when they are not the print's (by section: every section level and the class).
  std::vector<TNiveauGLA> NiveauxCSV;
  // Running balance of the innermost group in the report, debit minus credit.
  Currency Solde;
  TSelectionGrandLivreAna Selection;
  TQRLabel *Dossier = nullptr, *Cabinet = nullptr, *Periode = nullptr, *Monnaie = nullptr, *Sections = nullptr,
           *SuiteSections = nullptr, *TitreSolde = nullptr;
  TQRExpr* SoldeDetail = nullptr;
  // Per footer: the balance on the sums' line, and the second line used without the running balance.
  std::vector<TQRCustomBand*> Pieds;
  // Pieds, SoldesPied and SecondesLignes run in parallel and are filled inner first, so index 0 is
  // the innermost footer, whereas Niveaux[0] is the grand total.
  std::vector<TQRExpr*> SoldesPied;
  std::vector<std::vector<TQRExpr*>> SecondesLignes;
};

// Builds the bands before any selection is known. What depends on the selection (captions, balance
// column, footer heights) is left to BeforePrint, while the number of section groups is fixed here
// from the dossier's level count.
TRapportGrandLivreAna::TRapportGrandLivreAna(bool ParSection)
    : FEtat(std::make_unique<TEtat>()) {
  TEtat& s = *FEtat;
  s.ParSection = ParSection;
  TQuickRep& r = *FRapport;
  r.Name = "QuickRep";
  r.ReportTitle = ParSection ? "Edition des grands livres analytique par section" : "Edition des grands livres analytique";
  r.PrintIfEmpty = false;
  // Hands out one row per call. At the end Courante keeps the last row and Encore turns false.
  r.OnNeedData = [&s](TQuickRep&, bool& Encore) {
    Encore = s.Suivante < s.Lignes.size();
    if (Encore) s.Courante = s.Lignes[s.Suivante++];
  };

  const TEnteteRapportAna e = EnteteRapportAna(r, ParSection ? "Grand-livre analytique par section" : "Grand-livre analytique");
  TQRCustomBand& entete = *e.Bande;
  s.Dossier = e.Dossier, s.Periode = e.Periode, s.Monnaie = e.Monnaie, s.Sections = e.Sections,
  s.SuiteSections = e.SuiteSections;
  // The balance's title last: its label shows only with the running balance.
  s.TitreSolde = TitresColonnesAna(entete, {{"QRLabelDate", "Date", 0, 17, taGauche},
                                            {"QRLabelPiece", "Pièce", 18, 20, taGauche},
                                            {"QRLabelJournal", "Journal", 39, 12, taGauche},
                                            {"QRLabelLibelle", "Libellé", 52, 60, taGauche},
                                            {"QRLabelDebit", "Débit", 113, 24, taDroite},
                                            {"QRLabelLet", "Let.", 138, 9, taCentre},
                                            {"QRLabelCredit", "Crédit", 141, 24, taDroite},
                                            {"QRLabelSolde", "Solde", 166, 24, taDroite}})
                     .back();
  // Runs at the start of each print, so the same loaded rows can be printed again: without the
  // reset, the second run would find no row left and would add to old sums.
  r.BeforePrint = [&s](TQuickRep&) {
    s.Suivante = 0;
    s.Solde = Currency();
    for (TNiveauGLA& n : s.Niveaux) n.Debit = n.Credit = Currency();
    LibellesDossierAna(*s.Dossier, *s.Cabinet);
    s.Periode->Caption = Format("Du %s au %s", DateToStr(s.Selection.Debut), DateToStr(s.Selection.Fin));
    // The currency is looked up for the first day of the period, even if the period runs on into
    // another exercise.
    s.Monnaie->Caption = DossierNonExprimeEnEuro() ? std::string()
                                                   : "Exprimé en " + LibelleMonnaie(MonnaieExerciceDate(s.Selection.Debut));
    LigneSectionsGrandLivreAna(s.Selection, s.Sections->Caption, s.SuiteSections->Caption, s.ParSection);
    const bool progressif = s.Selection.SoldeProgressif;
    s.TitreSolde->Enabled = s.SoldeDetail->Enabled = progressif;
    for (size_t k = 0; k < s.Pieds.size(); ++k) {
      s.SoldesPied[k]->Enabled = progressif;
      for (TQRExpr* e : s.SecondesLignes[k]) e->Enabled = !progressif;
      // The second line sits at 6 within the footer, so it needs the taller band; with the running
      // balance, one line of 7 is enough.
      s.Pieds[k]->Height = progressif ? 7 : 12;
    }
  };

  // The separator keeps different splits apart: codes "1" and "23" would otherwise give the same
  // key as "12" and "3".
  const auto section = [](const TLigneGLA& l) { return l.N1 + "\x1f" + l.N2 + "\x1f" + l.N3; };
  const auto compteTete = [](const TLigneGLA& l) { return "Compte n° " + l.CptCode + " " + l.CptLib; };
  const auto sectionTete = [](const TLigneGLA& l) { return "Section analytique " + l.Sections; };
  // The constant key never changes, so this group closes only after the last row and its footer is
  // the grand total.
  s.Niveaux.push_back({[](const TLigneGLA&) { return std::string(); }, nullptr,
                       [](const TLigneGLA&) { return std::string("Total cumulé"); }});
  if (!ParSection) {
    // The class is the first character of the account code: 601 and 607 both fall in "6". An empty
    // code gives an empty class without an error.
    s.Niveaux.push_back({[](const TLigneGLA& l) { return l.CptCode.substr(0, 1); }, nullptr,
                         [](const TLigneGLA& l) { return "Total classe " + l.CptCode.substr(0, 1); }});
    s.Niveaux.push_back({[](const TLigneGLA& l) { return l.CptCode; }, compteTete,
                         [](const TLigneGLA& l) { return "Sous-total pour le compte n° " + l.CptCode; }});
    // The account code is part of the key so that section A under account 601 and section A under
    // 607, which may follow each other directly, remain two groups.
    s.Niveaux.push_back({[section](const TLigneGLA& l) { return l.CptCode + "\x1f" + section(l); }, sectionTete,
                         [](const TLigneGLA& l) { return "Sous-tot. section analytique " + l.SectionsBas; }});
  } else {
    const int niveaux = NombreNiveauxAna();
    // The footers name their codes and the section's complete text in parentheses; a non-hierarchical dossier's
    // text already holds the codes.
    const auto texte = [](const std::string& N1, const std::string& N2, const std::string& N3) {
      return LibelleCompletSectionAna(Trim(N1), Trim(N2), Trim(N3), true);
    };
    const auto pied = [texte](const std::string& Codes, const std::string& N1, const std::string& N2,
                              const std::string& N3) {
      return AnalytiqueHierarchique() ? Codes + " - " + texte(N1, N2, N3) : texte(N1, N2, N3);
    };
    // Added only with several levels, since with a single level the section group below already
    // breaks on N1. One level gives three groups in all (grand total, section, account), three
    // levels give five.
    if (niveaux > 1)
      s.Niveaux.push_back({[](const TLigneGLA& l) { return l.N1; }, nullptr, [pied](const TLigneGLA& l) {
                             return "Total section " + pied(Trim(l.N1), l.N1, "", "");
                           }});
    if (niveaux > 2)
      s.Niveaux.push_back({[](const TLigneGLA& l) { return l.N1 + "\x1f" + l.N2; }, nullptr, [pied](const TLigneGLA& l) {
                             return "Total section " + pied(Trim(l.N1) + "/" + Trim(l.N2), l.N1, l.N2, "");
                           }});
    // Always present, whatever the level count; only the codes named in its footer vary with it.
    s.Niveaux.push_back({section, sectionTete, [pied, niveaux](const TLigneGLA& l) {
                           const std::string n1 = Trim(l.N1), n2 = Trim(l.N2), n3 = Trim(l.N3);
                           if (niveaux >= 3) return "Total " + pied(n1 + " / " + n2 + " / " + n3, l.N1, l.N2, l.N3);
                           if (niveaux == 2) return "Total " + pied(n1 + " / " + n2, l.N1, l.N2, "");
                           return "Total " + pied(n1, l.N1, "", "");
                         }});
    // The innermost group here: the section in the key makes an account start afresh, with its
    // balance at zero, in each section.
    s.Niveaux.push_back({[section](const TLigneGLA& l) { return section(l) + "\x1f" + l.CptCode; }, compteTete,
                         [](const TLigneGLA& l) { return "Total " + l.CptCode; }});
  }

  // The spreadsheet file's captions, level by level.
  const auto enteteCompte = [](const TLigneGLA& l) { return "N° Compte " + l.CptCode + ";" + l.CptLib; };
  // A ";" inside a spreadsheet caption is a cell boundary: RemplirCSV cuts the text there, so this
  // heading fills two cells.
  const auto enteteSection = [](const TLigneGLA& l) { return "Section Analytique;" + l.Sections; };
  s.Niveaux[0].PiedCSV = [](const TLigneGLA&) { return std::string("Total Cumulé"); };
  if (!ParSection) {
    // These fixed indexes follow the order of the pushes above: 1 is the class, 2 the account, 3
    // the section. Moving or inserting a level there means changing them here.
    s.Niveaux[1].PiedCSV = [](const TLigneGLA& l) { return "Total Classe" + l.CptCode.substr(0, 1); };
    s.Niveaux[2].EnteteCSV = enteteCompte;
    s.Niveaux[2].PiedCSV = [](const TLigneGLA& l) { return "Sous-total pour le compte n°" + l.CptCode; };
    s.Niveaux[3].EnteteCSV = enteteSection;
    s.Niveaux[3].PiedCSV = [](const TLigneGLA&) { return std::string("Sous-tot.section "); };
  } else {
    // Every section level, whatever the dossier uses, then the class and the account inside the section; the
    // missing codes and labels left empty.
    const auto cle1 = [](const TLigneGLA& l) { return l.N1; };
    const auto cle12 = [](const TLigneGLA& l) { return l.N1 + "\x1f" + l.N2; };
    const auto classe = [section](const TLigneGLA& l) { return section(l) + "\x1f" + l.CptCode.substr(0, 1); };
    const auto compte = [section](const TLigneGLA& l) { return section(l) + "\x1f" + l.CptCode; };
    // Being non-empty is what makes RemplirCSV use this list instead of Niveaux, so it is filled
    // only by section.
    std::vector<TNiveauGLA>& c = s.NiveauxCSV;
    c.push_back({[](const TLigneGLA&) { return std::string(); }, nullptr, nullptr});
    c.back().PiedCSV = [](const TLigneGLA&) { return std::string("Total Cumulé"); };
    c.push_back({cle1, nullptr, nullptr});
    c.back().PiedCSV = [](const TLigneGLA& l) { return "Total Section;" + Trim(l.N1) + " - (" + l.LibN1 + ")"; };
    c.push_back({cle12, nullptr, nullptr});
    // In a dossier with one level, section "A" gives "Total Section;A/ - ()": the line is still
    // written, with the empty code and label showing as such.
    c.back().PiedCSV = [](const TLigneGLA& l) {
      return "Total Section;" + Trim(l.N1) + "/" + Trim(l.N2) + " - (" + l.LibN2 + ")";
    };
    c.push_back({section, nullptr, nullptr});
    c.back().EnteteCSV = enteteSection;
    c.back().PiedCSV = [](const TLigneGLA& l) {
      return "Total;" + Trim(l.N1) + "/" + Trim(l.N2) + "/" + Trim(l.N3) + " - (" + l.LibN3 + ")";
    };
    c.push_back({classe, nullptr, nullptr});
    c.back().PiedCSV = [](const TLigneGLA& l) { return "Total Classe" + l.CptCode.substr(0, 1); };
    c.push_back({compte, nullptr, nullptr});
    c.back().EnteteCSV = [](const TLigneGLA& l) { return l.CptCode + ";" + l.CptLib; };
    c.back().PiedCSV = [](const TLigneGLA& l) { return "Total " + l.CptCode; };
  }

  // Headers outer first, then the detail, then the footers (the engine prints them inner first).
  std::vector<TQRGroup*> groupes;
  for (size_t i = 0; i < s.Niveaux.size(); ++i) {
    auto& g = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, Format("QRGroup%d", static_cast<int>(i)));
    // Evaluated on the row just fetched. The index is captured by value because each level's
    // lambda must keep its own.
    g.Expression = [&s, i] { return s.Niveaux[i].Cle(s.Courante); };
    // A level without heading still needs its band, at height zero, to detect the break and carry
    // the footer.
    g.Height = s.Niveaux[i].Entete ? 6 : 0;
    if (s.Niveaux[i].Entete) {
      ExprAna(g, Format("QRExprEntete%d", static_cast<int>(i)).c_str(), 0, 190, [&s, i] {
        return s.Niveaux[i].Entete(s.Courante);
      }).Font.Style = fsGras;
    }
    const bool interieur = i + 1 == s.Niveaux.size();
    // Only the innermost heading clears the running balance. That is enough for outer breaks as
    // well, since they reopen the innermost group.
    g.BeforePrint = [&s, interieur](TQRCustomBand&, bool&) {
      if (interieur) s.Solde = Currency();
    };
    groupes.push_back(&g);
  }
  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "DetailBand");
  detail.Height = 5;
  ExprAna(detail, "QRExprDate", 0, 17, [&s] { return DateToStr(s.Courante.Date); });
  ExprAna(detail, "QRExprPiece", 18, 20, [&s] { return s.Courante.Piece; });
  ExprAna(detail, "QRExprJournal", 39, 12, [&s] { return s.Courante.Jnl; });
  ExprAna(detail, "QRExprLibelle", 52, 60, [&s] { return s.Courante.Lib; });
  ExprAna(detail, "QRExprDebit", 113, 24, [&s] { return MontantGLA(s.Courante.Debit); }).Alignment = taDroite;
  // The marks add up: letter "A" on a partial group with a line of N+1 prints "A*p". The "p" is
  // never printed alone.
  ExprAna(detail, "QRExprLet", 138, 9, [&s] {
    std::string m = s.Courante.Let + (s.Courante.LetP1 ? "*" : "");
    if (s.Courante.LetPartiel && !m.empty()) m += "p";
    return m;
  }).Alignment = taCentre;
  ExprAna(detail, "QRExprCredit", 141, 24, [&s] { return MontantGLA(s.Courante.Credit); }).Alignment = taDroite;
  s.SoldeDetail = &ExprAna(detail, "QRExprSolde", 166, 24, [&s] { return MontantGLA(s.Solde); });
  s.SoldeDetail->Alignment = taDroite;
  // Added before the line is drawn, so the balance shown includes the line itself: a debit of 100
  // then a credit of 30 show 100, then 70.
  detail.BeforePrint = [&s](TQRCustomBand&, bool&) { s.Solde += s.Courante.Debit - s.Courante.Credit; };
  // A detail that was not printed counts in no total and does not become the row named by the
  // footers. A printed one is added to every level at once, so clearing an inner sum later takes
  // nothing from the outer ones.
  detail.AfterPrint = [&s](TQRCustomBand&, bool Imprimee) {
    if (!Imprimee) return;
    s.Imprimee = s.Courante;
    for (TNiveauGLA& n : s.Niveaux) n.Debit += s.Courante.Debit, n.Credit += s.Courante.Credit;
  };
  // Counts down on an unsigned index: the test comes before the decrement, so four levels give 3,
  // 2, 1, 0 and the loop stops there.
  for (size_t k = s.Niveaux.size(); k-- > 0;) {
    auto& pied = r.AjouterBande(TQRBandType::rbGroupFooter, Format("QRBandPied%d", static_cast<int>(k)));
    groupes[k]->FooterBand = &pied;
    pied.Height = 7;
    ExprAna(pied, Format("QRExprPied%d", static_cast<int>(k)).c_str(), 0, 110, [&s, k] {
      return s.Niveaux[k].Pied(s.Imprimee);
    }).Font.Style = fsGras;
    ExprAna(pied, Format("QRExprPiedDebit%d", static_cast<int>(k)).c_str(), 113, 24, [&s, k] {
      return TotalGLA(s.Niveaux[k].Debit);
    }).Alignment = taDroite;
    ExprAna(pied, Format("QRExprPiedCredit%d", static_cast<int>(k)).c_str(), 141, 24, [&s, k] {
      return TotalGLA(s.Niveaux[k].Credit);
    }).Alignment = taDroite;
    TQRExpr& solde = ExprAna(pied, Format("QRExprPiedSolde%d", static_cast<int>(k)).c_str(), 166, 24, [&s, k] {
      return TotalGLA(s.Niveaux[k].Debit - s.Niveaux[k].Credit);
    });
    solde.Alignment = taDroite;
    // Without the running balance: "Solde" under the sums, on the debit side when zero or positive, on the
    // credit side as its absolute value when negative, "0,00" on the other side. The balance's side leaves a
    // zero blank, as the detail lines do.
    const auto cote = [&s, k](bool Debiteur) {
      const Currency v = s.Niveaux[k].Debit - s.Niveaux[k].Credit;
      const bool positif = !(v < Currency());
      return positif == Debiteur ? MontantGLA(positif ? v : Currency() - v) : TotalGLA(Currency());
    };
    std::vector<TQRExpr*> seconde = {
        &ExprAna(pied, Format("QRExprPiedLibSolde%d", static_cast<int>(k)).c_str(), 0, 110,
                 [] { return std::string("Solde"); }),
        &ExprAna(pied, Format("QRExprPiedSoldeDebit%d", static_cast<int>(k)).c_str(), 113, 24,
                 [cote] { return cote(true); }),
        &ExprAna(pied, Format("QRExprPiedSoldeCredit%d", static_cast<int>(k)).c_str(), 141, 24,
                 [cote] { return cote(false); })};
    seconde[0]->Font.Style = fsGras;
    for (size_t i = 0; i < seconde.size(); ++i) {
      seconde[i]->Top = 6;
      if (i > 0) seconde[i]->Alignment = taDroite;
      // Hidden until BeforePrint chooses between this line and the balance on the sums' line.
      seconde[i]->Enabled = false;
    }
    s.Pieds.push_back(&pied);
    s.SoldesPied.push_back(&solde);
    s.SecondesLignes.push_back(std::move(seconde));
    // Clears the level once its footer has shown the sums, ready for the next group of the same
    // level.
    pied.AfterPrint = [&s, k](TQRCustomBand&, bool) { s.Niveaux[k].Debit = s.Niveaux[k].Credit = Currency(); };
  }
  s.Cabinet = &PiedPageAna(r);
}

// Defined here because destroying the unique_ptr needs the complete TEtat, which the header only
// declares.
TRapportGrandLivreAna::~TRapportGrandLivreAna() = default;

// Makes one pass over the rows loaded by Lire, closing and opening groups itself without the
// report engine. With no rows, only the two heading lines are written.
void TRapportGrandLivreAna::RemplirCSV(TQRExportCSV& Export) {
  TEtat& s = *FEtat;
  std::string sections, suite;
  LigneSectionsGrandLivreAna(s.Selection, sections, suite, s.ParSection);
  Export.AjouterLigne({FRapport->ReportTitle,
                       Format("Du %s au %s", DateToStr(s.Selection.Debut), DateToStr(s.Selection.Fin)), sections});
  Export.AjouterLigne({s.ParSection ? "Date" : "N°Compte", "Pièce", "Journal", "Libellé", "Débit", "Crédit", "Solde"});
  const std::vector<TNiveauGLA>& niveaux = s.NiveauxCSV.empty() ? s.Niveaux : s.NiveauxCSV;
  struct TCumul {
    Currency Debit, Credit;
  };
  std::vector<TCumul> cumuls(niveaux.size());
  std::vector<std::string> cles(niveaux.size());
  Currency solde;
  // One heading or total line: its caption's own fields, then the amounts.
  const auto ligne = [&Export](const std::string& Libelle, std::vector<std::string> Montants) {
    std::vector<std::string> champs;
    size_t debut = 0;
    // The step of the loop moves debut past each separator, so afterwards it marks the start of
    // the last field. A caption without ";" gives one field.
    for (size_t p = Libelle.find(';'); p != std::string::npos; p = Libelle.find(';', debut = p + 1))
      champs.push_back(Libelle.substr(debut, p - debut));
    champs.push_back(Libelle.substr(debut));
    // Totals are padded to four cells so that their amounts fall in columns five to seven, under
    // "Débit", "Crédit" and "Solde". Headings pass no amounts and stay unpadded.
    if (!Montants.empty()) {
      while (champs.size() < 4) champs.emplace_back();
      for (std::string& m : Montants) champs.push_back(std::move(m));
    }
    Export.AjouterLigne(champs);
  };
  const auto total = [&](size_t k, const TLigneGLA& l) {
    // By account the section's sub-total keeps two decimals; every other total its shortest form.
    const bool interieur = !s.ParSection && k + 1 == niveaux.size();
    const auto texte = [interieur](Currency v) {
      return interieur ? TQRExportCSV::MontantDeuxDecimales(v) : TQRExportCSV::Montant(v);
    };
    const TCumul& c = cumuls[k];
    ligne(niveaux[k].PiedCSV(l), {texte(c.Debit), texte(c.Credit), texte(c.Debit - c.Credit)});
    // Reset after writing, so that the next group of this level starts from zero.
    cumuls[k] = {};
  };
  // Points into s.Lignes, which must not be changed during the loop. Null means that no row has
  // been written yet.
  const TLigneGLA* precedente = nullptr;
  for (const TLigneGLA& l : s.Lignes) {
    // The first level whose key changes: every level from it on closes (inner first) and opens again.
    size_t change = niveaux.size();
    // On the first row the search stops at level 0, so everything opens and nothing closes. By
    // account, going from 601/A to 607/A keeps class "6" and stops at level 2: levels 3 and 2 are
    // totalled, then 2 and 3 open.
    for (size_t k = 0; k < niveaux.size(); ++k)
      if (precedente == nullptr || niveaux[k].Cle(l) != cles[k]) {
        change = k;
        break;
      }
    if (change < niveaux.size()) {
      if (precedente != nullptr)
        for (size_t k = niveaux.size(); k-- > change;) total(k, *precedente);
      for (size_t k = change; k < niveaux.size(); ++k) {
        cles[k] = niveaux[k].Cle(l);
        if (niveaux[k].EnteteCSV) ligne(niveaux[k].EnteteCSV(l), {});
      }
      // Any change reopens the innermost level, so the balance restarts whichever level broke.
      solde = Currency();
    }
    solde += l.Debit - l.Credit;
    for (TCumul& c : cumuls) c.Debit += l.Debit, c.Credit += l.Credit;
    Export.AjouterLigne({DateToStr(l.Date), l.Piece, l.Jnl, l.Lib, TQRExportCSV::MontantDeuxDecimales(l.Debit),
                         TQRExportCSV::MontantDeuxDecimales(l.Credit), TQRExportCSV::MontantDeuxDecimales(solde)});
    precedente = &l;
  }
  // The last row has no successor to trigger its breaks, so every level still open is closed here,
  // ending with the grand total.
  if (precedente != nullptr)
    for (size_t k = niveaux.size(); k-- > 0;) total(k, *precedente);
}

// Replaces the rows of an earlier call. The selection does not filter anything here: it is kept
// for the captions and the balance layout, so it must be the one the table was built with.
bool TRapportGrandLivreAna::Lire(const TSelectionGrandLivreAna& Selection) {
  TEtat& s = *FEtat;
  s.Selection = Selection;
  s.Lignes.clear();
  s.Suivante = 0;
  // The sort columns follow the nesting of the group keys, so that equal keys are adjacent; in
  // another order the same group would open several times. Within a group the rows run by date,
  // then by CODE on the same day.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_TEMP", std::string("SELECT * FROM TMP_GL_ANA ORDER BY ") +
                     (s.ParSection ? "N1, N2, N3, CPT_CODE, ANNEE, MOIS, JOUR, CODE"
                                   : "CPT_CODE, N1, N2, N3, ANNEE, MOIS, JOUR, CODE"));
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneGLA l;
    auto texte = [&](const char* c) { return q->FieldByName(c).AsString(); };
    l.CptCode = texte("CPT_CODE"), l.CptLib = texte("CPT_LIB");
    l.N1 = texte("N1"), l.N2 = texte("N2"), l.N3 = texte("N3");
    l.LibN1 = texte("LIBN1"), l.LibN2 = texte("LIBN2"), l.LibN3 = texte("LIBN3");
    // The lettering mark is trimmed so that a blank one counts as empty when the detail line
    // decides whether to add "p".
    l.Piece = texte("PIECE"), l.Lib = texte("LIB"), l.Jnl = texte("JNL_CODE"), l.Let = Trim(texte("LET"));
    l.Sections = texte("SECTIONS"), l.SectionsBas = texte("SECTIONS_BAS");
    // Converted to Currency on reading, so that all later sums and balances are made in that type
    // and not in floating point.
    l.Debit = Currency::DepuisDouble(q->FieldByName("DEBIT").AsFloat());
    l.Credit = Currency::DepuisDouble(q->FieldByName("CREDIT").AsFloat());
    TryEncodeDate(q->FieldByName("ANNEE").AsInteger(), q->FieldByName("MOIS").AsInteger(),
                  q->FieldByName("JOUR").AsInteger(), l.Date);
    l.LetP1 = q->FieldByName("LETP1").AsBoolean();
    l.LetPartiel = q->FieldByName("LET_PARTIEL").AsBoolean();
    s.Lignes.push_back(std::move(l));
  }
  return !s.Lignes.empty();
}

}  // namespace kel
