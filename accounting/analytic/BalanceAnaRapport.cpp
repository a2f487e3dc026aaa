// The analytic trial balance's prints (see the header).
#include "accounting/analytic/BalanceAnaRapport.h"

#include <functional>
#include <set>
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
#include "foundation/KELNombres.h"

namespace kel {

namespace {

// Prints the analytic balance from TMP_BAL_ANA, by account or by section, and exports the same
// lines as CSV. The constructor lays out the bands and fixes the group levels; their callbacks
// share one TEtat. Lire must come before printing or RemplirCSV: it loads the lines in the order
// the groups expect. While printing, OnNeedData moves one line at a time into Courante, the detail
// band adds it to the sums of the levels, and the footers print and clear them. RemplirCSV walks
// the same lines with totals of its own.
struct TLigneBA {
  std::string CptCode, CptLib, N1, N2, N3, LibN1, LibN2, LibN3, Sections;
  // The footers' section texts: level 1, levels 1-2, the section.
  std::string TexteN1, TexteN12, TexteSection;
  Currency Debit, Credit, SoldeNm1;
  bool Revisee = false;
};

// Zero left blank, in the lines as in the sums.
std::string MontantBA(Currency Valeur) { return KELFormater::Nombre(Valeur, ktcMonnetaireSansZero); }

struct TSommesBA {
  Currency Debit, Credit, SoldeNm1;
  void Ajouter(const TLigneBA& l) { Debit += l.Debit, Credit += l.Credit, SoldeNm1 += l.SoldeNm1; }
};

// A group of the print: its break value, its header (none when empty) and footer captions, its sums, and
// whether its footer prints.
struct TNiveauBA {
  using TTexte = std::function<std::string(const TLigneBA&)>;
  // A null Entete_ gives a level without a header text, but Pied_ and PiedImprime_ are called
  // without a test and must be set.
  TNiveauBA(TTexte Cle_, TTexte Entete_, TTexte Pied_, std::function<bool()> PiedImprime_)
      : Cle(std::move(Cle_)), Entete(std::move(Entete_)), Pied(std::move(Pied_)), PiedImprime(std::move(PiedImprime_)) {}
  TTexte Cle;
  TTexte Entete;
  TTexte Pied;
  std::function<bool()> PiedImprime;
  // Grows with each printed detail line and is cleared by this level's own footer, so an outer
  // level keeps adding while inner ones restart.
  TSommesBA Sommes;
};

// The separator keeps different triples apart: sections AB and C would otherwise give the same key
// as A and BC.
std::string CleSection(const TLigneBA& l) { return l.N1 + "\x1f" + l.N2 + "\x1f" + l.N3; }

}  // namespace

struct TRapportBalanceAna::TEtat {
  bool ParSection = true;
  std::vector<TLigneBA> Lignes;
  size_t Suivante = 0;
  // Courante is the line last fetched and feeds the headers and the detail. Imprimee is the last
  // one printed and feeds the footers, because a break shows only once the next group's first line
  // is already in Courante.
  TLigneBA Courante, Imprimee;
  std::vector<TNiveauBA> Niveaux;  // outer first; the first one is the grand total
  // Detail lines printed since the innermost header. In the layout by section it decides whether
  // the account's total prints.
  int CptLgnDetail = 0;
  TSelectionBalanceAna Selection;
  TQRLabel *Dossier = nullptr, *Cabinet = nullptr, *Periode = nullptr, *Monnaie = nullptr, *Sections = nullptr,
           *SuiteSections = nullptr;

  std::string LignePeriode() const {
    // Without a period in the selection, the current exercise's dates are shown.
    const bool date = Selection.N.Deb != 0;
    return Format("Du %s au %s", DateToStr(date ? Selection.N.Deb : DebutExercice()),
                  DateToStr(date ? Selection.N.Fin : FinExercice()));
  }
  void LigneSections(std::string& Ligne, std::string& Suite) const {
    LigneSectionsAna(Selection.N1, Selection.N2, Selection.N3, " / ", 3, Ligne, Suite);
  }
};

TRapportBalanceAna::TRapportBalanceAna(bool ParSection)
    : FEtat(std::make_unique<TEtat>()) {
  // The callbacks below hold references to this object, so FEtat must not be replaced while the
  // report can still call them.
  TEtat& s = *FEtat;
  s.ParSection = ParSection;
  TQuickRep& r = *FRapport;
  r.Name = ParSection ? "QuickRepBalanceAnaSection" : "QuickRepBalanceAna";
  r.ReportTitle = ParSection ? "Balance analytique par section" : "Balance analytique";
  r.PrintIfEmpty = false;
  r.OnNeedData = [&s](TQuickRep&, bool& Encore) {
    Encore = s.Suivante < s.Lignes.size();
    if (Encore) s.Courante = s.Lignes[s.Suivante++];
  };

  const TEnteteRapportAna e = EnteteRapportAna(r, r.ReportTitle);
  TQRCustomBand& entete = *e.Bande;
  s.Dossier = e.Dossier, s.Periode = e.Periode, s.Monnaie = e.Monnaie, s.Sections = e.Sections,
  s.SuiteSections = e.SuiteSections;
  TitresColonnesAna(entete, {{"QRLabelSection", ParSection ? "Compte" : "Section", 0, 28, taGauche},
                             {"QRLabelLibelle", "Libellé", 29, 62, taGauche},
                             {"QRLabelDebit", "Débit", 92, 24, taDroite},
                             {"QRLabelCredit", "Crédit", 117, 24, taDroite},
                             {"QRLabelSolde", "Solde", 142, 24, taDroite},
                             {"QRLabelSoldeNm1", "Solde N-1", 167, 24, taDroite}});
  // Puts the cursor and the sums back to the start, so the report can run again on the same lines
  // without adding to the previous run's totals. Cabinet is assigned only at the end of the
  // constructor, which is early enough because this runs at print time.
  r.BeforePrint = [&s](TQuickRep&) {
    s.Suivante = 0;
    s.CptLgnDetail = 0;
    for (TNiveauBA& n : s.Niveaux) n.Sommes = {};
    LibellesDossierAna(*s.Dossier, *s.Cabinet);
    s.Periode->Caption = s.LignePeriode();
    s.Monnaie->Caption =
        DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieExerciceDate(DebutExercice()));
    s.LigneSections(s.Sections->Caption, s.SuiteSections->Caption);
  };

  const auto toujours = [] { return true; };
  // The key is constant, so this group never breaks and its footer carries the total of the whole
  // report.
  s.Niveaux.push_back({[](const TLigneBA&) { return std::string(); }, nullptr,
                       [](const TLigneBA&) { return std::string("Total cumulé"); }, toujours});
  if (!ParSection) {
    s.Niveaux.push_back({[](const TLigneBA& l) { return l.CptCode.substr(0, 1); }, nullptr,
                         [](const TLigneBA& l) { return "Total classe " + l.CptCode.substr(0, 1); }, toujours});
    s.Niveaux.push_back({[](const TLigneBA& l) { return l.CptCode; },
                         [](const TLigneBA& l) { return "Compte n° " + l.CptCode + " " + l.CptLib; },
                         [](const TLigneBA& l) { return "Sous-total " + l.CptCode; }, toujours});
  } else {
    // The dossier's number of levels decides the subtotals. With three, the groups are the grand
    // total, N1, N1 with N2, the section and the account; with one, the two middle ones are left
    // out because the section's own total already says the same.
    const int niveaux = NombreNiveauxAna();
    if (niveaux > 1)
      s.Niveaux.push_back({[](const TLigneBA& l) { return l.N1; }, nullptr,
                           [](const TLigneBA& l) { return "Total section " + l.TexteN1; }, toujours});
    if (niveaux > 2)
      s.Niveaux.push_back({[](const TLigneBA& l) { return l.N1 + "\x1f" + l.N2; }, nullptr,
                           [](const TLigneBA& l) { return "Total section " + l.TexteN12; }, toujours});
    s.Niveaux.push_back({CleSection,
                         [](const TLigneBA& l) {
                           return "Section analytique " + l.Sections + (l.Revisee ? "  Rev." : "");
                         },
                         [](const TLigneBA& l) { return "Total " + l.TexteSection; }, toujours});
    // The account's total only when the section gave it more than one line.
    s.Niveaux.push_back({[](const TLigneBA& l) { return CleSection(l) + "\x1f" + l.CptCode; }, nullptr,
                         [](const TLigneBA& l) { return "Total " + l.CptCode; },
                         [&s] { return s.CptLgnDetail > 1; }});
  }

  // Headers outer first, then the detail, then the footers (the engine prints them inner first).
  std::vector<TQRGroup*> groupes;
  // The callbacks keep the index and look the level up when called, so Niveaux must be complete
  // here and keep its order afterwards.
  for (size_t i = 0; i < s.Niveaux.size(); ++i) {
    auto& g = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, Format("QRGroup%d", static_cast<int>(i)));
    // Below the grand total, a level's key contains or determines the key of the level above it,
    // so an outer break is also an inner one. An account that ends one section and begins the next
    // still starts a new group.
    g.Expression = [&s, i] { return s.Niveaux[i].Cle(s.Courante); };
    // A level without a header text keeps a band of no height, since the group is still needed to
    // detect the break and hold the footer.
    g.Height = s.Niveaux[i].Entete ? 6 : 0;
    if (s.Niveaux[i].Entete)
      ExprAna(g, Format("QRExprEntete%d", static_cast<int>(i)).c_str(), 0, 190, [&s, i] {
        return s.Niveaux[i].Entete(s.Courante);
      }).Font.Style = fsGras;
    // Only the innermost group resets the count, so it restarts with each account in the layout by
    // section.
    if (i + 1 == s.Niveaux.size()) g.BeforePrint = [&s](TQRCustomBand&, bool&) { s.CptLgnDetail = 0; };
    groupes.push_back(&g);
  }
  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "DetailBand");
  detail.Height = 5;
  if (ParSection) {
    ExprAna(detail, "QRExprCompte", 0, 28, [&s] { return s.Courante.CptCode; });
    ExprAna(detail, "QRExprLibelle", 29, 62, [&s] { return RendreInsecable(s.Courante.CptLib); });
  } else {
    ExprAna(detail, "QRExprSections", 0, 91, [&s] { return s.Courante.Sections; });
  }
  // One table of columns serves the detail and the footers, which keeps their amounts aligned. It
  // is local to the constructor, so the callbacks below take their own copy of Valeur.
  const struct {
    const char* Nom;
    double Gauche;
    std::function<Currency(const TSommesBA&)> Valeur;
  } montants[] = {{"Debit", 92, [](const TSommesBA& v) { return v.Debit; }},
                  {"Credit", 117, [](const TSommesBA& v) { return v.Credit; }},
                  {"Solde", 142, [](const TSommesBA& v) { return v.Debit - v.Credit; }},
                  {"SoldeNm1", 167, [](const TSommesBA& v) { return v.SoldeNm1; }}};
  for (const auto& m : montants)
    ExprAna(detail, ("QRExpr" + std::string(m.Nom)).c_str(), m.Gauche, 24, [&s, v = m.Valeur] {
      // The single line is put in a sum so that the same functions serve the detail and the
      // totals; the balance, for instance, is debit minus credit in both.
      TSommesBA ligne;
      ligne.Ajouter(s.Courante);
      return MontantBA(v(ligne));
    }).Alignment = taDroite;
  // Sums grow only after a line has really printed, so a line reported as not printed is neither
  // totalled nor counted.
  detail.AfterPrint = [&s](TQRCustomBand&, bool Imprimee) {
    if (!Imprimee) return;
    s.Imprimee = s.Courante;
    ++s.CptLgnDetail;
    for (TNiveauBA& n : s.Niveaux) n.Sommes.Ajouter(s.Courante);
  };
  // Counts down from the innermost level to 0, testing k before lowering it because size_t cannot
  // go negative. Five levels give footers 4, 3, 2, 1, 0.
  for (size_t k = s.Niveaux.size(); k-- > 0;) {
    auto& pied = r.AjouterBande(TQRBandType::rbGroupFooter, Format("QRBandPied%d", static_cast<int>(k)));
    groupes[k]->FooterBand = &pied;
    pied.Height = 7;
    ExprAna(pied, Format("QRExprPied%d", static_cast<int>(k)).c_str(), 0, 91, [&s, k] {
      return s.Niveaux[k].Pied(s.Imprimee);
    }).Font.Style = fsGras;
    for (const auto& m : montants)
      ExprAna(pied, Format("QRExprPied%s%d", m.Nom, static_cast<int>(k)).c_str(), m.Gauche, 24, [&s, k, v = m.Valeur] {
        return MontantBA(v(s.Niveaux[k].Sommes));
      }).Alignment = taDroite;
    pied.BeforePrint = [&s, k](TQRCustomBand&, bool& Imprimer) { Imprimer = s.Niveaux[k].PiedImprime(); };
    // The sums are cleared whatever the second argument says, so an account whose total was held
    // back does not leak into the next one.
    pied.AfterPrint = [&s, k](TQRCustomBand&, bool) { s.Niveaux[k].Sommes = {}; };
  }
  s.Cabinet = &PiedPageAna(r);
}

TRapportBalanceAna::~TRapportBalanceAna() = default;

bool TRapportBalanceAna::Lire(const TSelectionBalanceAna& Selection) {
  TEtat& s = *FEtat;
  s.Selection = Selection;
  s.Lignes.clear();
  s.Suivante = 0;
  std::set<std::string> revisees;
  // The revised sections matter only in the layout by section, whose header adds the Rev. mark.
  // The codes are trimmed here and again at the lookup, so padding cannot prevent a match.
  if (s.ParSection) {
    std::unique_ptr<TKELQuery> r =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT SECR_N1, SECR_N2, SECR_N3 FROM SECTION_ANA_REV");
    for (r->First(); !r->Eof(); r->Next())
      revisees.insert(Trim(r->FieldByName("SECR_N1").AsString()) + "\x1f" + Trim(r->FieldByName("SECR_N2").AsString()) +
                      "\x1f" + Trim(r->FieldByName("SECR_N3").AsString()));
  }
  const bool hierarchique = AnalytiqueHierarchique();
  const int niveaux = NombreNiveauxAna();
  // The order must follow the group levels built by the constructor: the breaks compare
  // neighbouring lines, and scattered lines of one section would print as several groups.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_TEMP", std::string("SELECT * FROM TMP_BAL_ANA ORDER BY ") +
                     (s.ParSection ? "N1, N2, N3, CPT_CODE" : "CPT_CODE, N1, N2, N3"));
  TLigneBA precedente;
  bool connue = false;
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneBA l;
    auto texte = [&](const char* c) { return q->FieldByName(c).AsString(); };
    auto montant = [&](const char* c) { return Currency::DepuisDouble(q->FieldByName(c).AsFloat()); };
    l.CptCode = texte("CPT_CODE"), l.CptLib = texte("CPT_LIB");
    l.N1 = texte("N1"), l.N2 = texte("N2"), l.N3 = texte("N3");
    l.LibN1 = texte("LIBN1"), l.LibN2 = texte("LIBN2"), l.LibN3 = texte("LIBN3"), l.Sections = texte("SECTIONS");
    l.Debit = montant("DEBIT"), l.Credit = montant("CREDIT"), l.SoldeNm1 = montant("SOLDE_NM1");
    if (s.ParSection) {
      const std::string t1 = Trim(l.N1), t2 = Trim(l.N2), t3 = Trim(l.N3);
      l.Revisee = revisees.count(t1 + "\x1f" + t2 + "\x1f" + t3) > 0;
      // Lines of one section follow each other, so the footer texts are worked out on its first
      // line and copied to the rest.
      if (connue && CleSection(l) == CleSection(precedente)) {
        l.TexteN1 = precedente.TexteN1, l.TexteN12 = precedente.TexteN12, l.TexteSection = precedente.TexteSection;
      } else if (hierarchique) {
        l.TexteN1 = Format("%s - %s", t1, LibelleCompletSectionAna(t1, "", "", true));
        l.TexteN12 = Format("%s/%s - %s", t1, t2, LibelleCompletSectionAna(t1, t2, "", true));
        const std::string libelle = LibelleCompletSectionAna(t1, t2, t3, true);
        // Only the levels in use are shown: codes A, B and C give A with one level, A/B with two
        // and A/B/C with three, followed by the label.
        l.TexteSection = niveaux <= 1   ? Format("%s - %s", t1, libelle)
                         : niveaux == 2 ? Format("%s/%s - %s", t1, t2, libelle)
                                        : Format("%s/%s/%s - %s", t1, t2, t3, libelle);
      } else {
        l.TexteN1 = LibelleCompletSectionAna(t1, "", "", true);
        l.TexteN12 = LibelleCompletSectionAna(t1, t2, "", true);
        l.TexteSection = LibelleCompletSectionAna(t1, t2, t3, true);
      }
    }
    precedente = l;
    connue = true;
    s.Lignes.push_back(std::move(l));
  }
  // False tells the caller that the table held no row, so there is nothing to print.
  return !s.Lignes.empty();
}

void TRapportBalanceAna::RemplirCSV(TQRExportCSV& Export) {
  TEtat& s = *FEtat;
  std::string sections, suite;
  s.LigneSections(sections, suite);
  Export.AjouterLigne({FRapport->ReportTitle, s.LignePeriode(), sections});
  const auto detail = [](Currency v) { return TQRExportCSV::MontantDeuxDecimales(v); };
  // Writes a total and clears it at once, so the caller can go straight on to the next group.
  const auto total = [&Export](const std::string& Libelle, const std::string& Code, TSommesBA& Sommes) {
    Export.AjouterLigne({Libelle, Code, TQRExportCSV::Montant(Sommes.Debit), TQRExportCSV::Montant(Sommes.Credit),
                         TQRExportCSV::Montant(Sommes.Debit - Sommes.Credit)});
    Sommes = {};
  };
  TSommesBA cumul;
  if (!s.ParSection) {
    Export.AjouterLigne({"N°Compte", "Libellé", "Débit", "Crédit", "Solde"});
    TSommesBA compte, classe;
    const TLigneBA* precedente = nullptr;
    // Closes the account and, if asked, its class. The inner total is written first, as in the
    // printed report.
    const auto fermer = [&](const TLigneBA& p, bool Classe) {
      total("Sous-total pour le compte n°" + p.CptCode, "", compte);
      if (Classe) total("Total Classe" + p.CptCode.substr(0, 1), "", classe);
    };
    for (const TLigneBA& l : s.Lignes) {
      if (precedente == nullptr || l.CptCode != precedente->CptCode) {
        // The class is closed only when the first character changes: going from 401 to 411 writes
        // the account's subtotal alone, going from 411 to 512 also writes the total of class 4.
        if (precedente != nullptr) fermer(*precedente, l.CptCode.substr(0, 1) != precedente->CptCode.substr(0, 1));
        Export.AjouterLigne({"N° Compte " + l.CptCode, l.CptLib});
      }
      Export.AjouterLigne({l.Sections, "", detail(l.Debit), detail(l.Credit), detail(l.Debit - l.Credit)});
      compte.Ajouter(l), classe.Ajouter(l), cumul.Ajouter(l);
      // Points into s.Lignes, which must not change during the loop.
      precedente = &l;
    }
    // The last group has no following line to trigger its totals, so it is closed here; with no
    // lines at all nothing is closed.
    if (precedente != nullptr) fermer(*precedente, true);
  } else {
    Export.AjouterLigne({"Compte", "Libellé", "Débit", "Crédit", "Solde", "Solde N-1"});
    TSommesBA section, n12, n1;
    const TLigneBA* precedente = nullptr;
    // The three totals are written whatever the dossier's number of levels.
    const auto fermer = [&](const TLigneBA& p, int Jusqua) {
      total("Total", p.N1 + "/" + p.N2 + "/" + p.N3 + " - (" + p.LibN3 + ")", section);
      if (Jusqua <= 2) total("Total Section", p.N1 + "/" + p.N2 + " - (" + p.LibN2 + ")", n12);
      if (Jusqua <= 1) total("Total Section", p.N1 + " - (" + p.LibN1 + ")", n1);
    };
    for (const TLigneBA& l : s.Lignes) {
      // The outermost level that changed: 0 for the first line, 1 to 3 for N1 to N3, 4 for another
      // account of the same section. If N1 is the same and N2 differs the result is 2, which
      // closes the section and the N1/N2 total but keeps the N1 total running.
      const int change = precedente == nullptr      ? 0
                         : l.N1 != precedente->N1 ? 1
                         : l.N2 != precedente->N2 ? 2
                         : l.N3 != precedente->N3 ? 3
                                                  : 4;
      // The first line has no previous group to close, which is why 0 is left out here although it
      // does get a section heading below.
      if (change > 0 && change < 4) fermer(*precedente, change);
      if (change < 4) Export.AjouterLigne({"Section Analytique", l.Sections});
      Export.AjouterLigne({l.CptCode, l.CptLib, detail(l.Debit), detail(l.Credit), detail(l.Debit - l.Credit),
                           detail(l.SoldeNm1)});
      section.Ajouter(l), n12.Ajouter(l), n1.Ajouter(l), cumul.Ajouter(l);
      precedente = &l;
    }
    // Level 1 closes the section and both totals above it, since the end of the lines ends them
    // together.
    if (precedente != nullptr) fermer(*precedente, 1);
  }
  // Written in both layouts, even with no lines, when it shows zero sums.
  total("Total Cumulé", "", cumul);
}

}  // namespace kel
