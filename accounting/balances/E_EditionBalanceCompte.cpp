// The prints of the trial balance by account (see E_EditionBalanceCompte.h).
#include "accounting/balances/E_EditionBalanceCompte.h"

#include <tuple>
#include <vector>

#include "accounting/balances/D_EditionBalanceCompte.h"
#include "accounting/balances/MontantsBalanceCompte.h"
#include "accounting/balances/OutilsEditionsBalances.h"
#include "accounting/balances/VariationsBalance.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/KELCodes.h"
#include "foundation/KELNombres.h"
#include "foundation/U_KELLangue.h"
#include "reports/U_QuickRep.h"

namespace kel {

using balances::Etiquette;
using balances::MontantSansZero;

// Builds and prints the trial balance by account in four layouts sharing one report class.
// Construire lays out the bands once, in the constructor, and hangs on them callbacks that run at
// print time. AvantImpression resets the state before a print; then the page header chooses the
// title, the detail band prints a row and remembers it, and the footers total the group that row
// closed. Rows, cumulated totals and options are read from the data module, so ExecuterBalanceCpt
// has to run before printing. The form classes at the end own the reports and prepare the module
// for the catalogue.
enum class TGenreBalanceCompte { Plain, AN, Var1, Var2 };

class TRapportBalanceCompte : public balances::TRapportBalance {
public:
  // FGenre is initialised before Construire runs, and Construire depends on it for nearly every
  // width and column. The callbacks it installs capture this, so the object must stay at the same
  // address for as long as its report is used.
  TRapportBalanceCompte(TGenreBalanceCompte Genre, const std::string& Contexte, const int32_t& Langue)
      : TRapportBalance(Contexte, Langue), FGenre(Genre) {
    Construire();
  }

private:
  bool Var() const { return FGenre == TGenreBalanceCompte::Var1 || FGenre == TGenreBalanceCompte::Var2; }
  TDataModuleBalanceCompte& Module() const { return DataModuleBalanceCompte(); }
  // The row about to print (the first before any).
  const TLigneBalCpt* Courante() const;
  // The value whose change closes one class group and opens the next.
  std::string CleClasse(const TLigneBalCpt& L) const;
  std::vector<TQRLabel*> Colonnes(TQRCustomBand& Bande, const std::string& Nom, double Y, bool Gras);
  using TMontants = balances::TMontantsCompte;
  // A plain numeric cast: the enumerators of TGenreBalanceCompte must keep the same values as the
  // matching ones of TDispositionCompte. Adding or reordering a layout in one enum alone would
  // silently select another layout's columns.
  balances::TDispositionCompte Dispo() const { return static_cast<balances::TDispositionCompte>(FGenre); }
  // One total line (and the second of the plain report); Code: the row whose variation rules apply.
  void Remplir(const std::vector<TQRLabel*>& L1, const std::vector<TQRLabel*>& L2, const TMontants& M, const std::string& Code);
  void Construire();
  void AvantImpression();
  void PlacerColonnes();

  TGenreBalanceCompte FGenre;
  // Copy of the last detail row printed. The group footers read this, not Courante(), because they
  // describe the group that has just ended and not the row about to print.
  TLigneBalCpt FPrecedente;
  // Read by the class group header to force a new page. Without TVADE the page header sets it from
  // the category of the page's first account; with TVADE the detail band sets it after each row.
  bool FSautPage = true;
  // Whether the supervisor's mark is printed; worked out once per print in AvantImpression.
  bool FVisaSup = false;
  TQRCustomBand* FEntete = nullptr;
  // Filled while the bands are built and applied by PlacerColonnes before each print, since the
  // option that moves the columns can change between two prints of the same report.
  balances::TColonnesCumulees FColonnes;
};

namespace {

// True for the collective rows of the TVADE presentation: order '2' is customer collectives and
// '4' supplier collectives, as the class footer's titles show. An empty order gives false.
bool SousTotalTVA(const TLigneBalCpt& L) { return !L.CPT_ORDRE.empty() && (L.CPT_ORDRE[0] == '2' || L.CPT_ORDRE[0] == '4'); }

}  // namespace

// RecordNumber counts from 1 and can be 0 before the first row, so the index is clamped at both
// ends: with 5 rows, record 0 gives row 0 and record 6 gives row 4. Returns nullptr only when
// there are no rows, which the page header and the group expressions must test.
const TLigneBalCpt* TRapportBalanceCompte::Courante() const {
  const int32_t n = Module().NbLignes();
  if (n == 0) return nullptr;
  int32_t i = FRapport.RecordNumber() - 1;
  if (i < 0) i = 0;
  if (i >= n) i = n - 1;
  return &Module().Ligne(i);
}

// With TVADE the order is added to the first character, so that the accounts of one class split
// into several groups: "411000" with order "2" gives "42", against "4" without TVADE.
std::string TRapportBalanceCompte::CleClasse(const TLigneBalCpt& L) const {
  const std::string premier = L.CPT_CODE.substr(0, 1);
  return Module().FParametresEdition.TVADE ? premier + L.CPT_ORDRE : premier;
}

// Creates one line of amount labels. In the plain layout the first two columns, the movements, are
// also registered in FColonnes so that they follow the cumulative columns option; every line of
// amounts must therefore be created through here, or its columns would not move with the others.
std::vector<TQRLabel*> TRapportBalanceCompte::Colonnes(TQRCustomBand& Bande, const std::string& Nom, double Y, bool Gras) {
  std::vector<TQRLabel*> c = balances::ColonnesCompte(Dispo(), Bande, Nom, Y, Gras);
  if (FGenre == TGenreBalanceCompte::Plain) FColonnes.Cumulatifs.insert(FColonnes.Cumulatifs.end(), c.begin(), c.begin() + 2);
  return c;
}

void TRapportBalanceCompte::Remplir(const std::vector<TQRLabel*>& L1, const std::vector<TQRLabel*>& L2, const TMontants& M,
                                    const std::string& Code) {
  balances::RemplirMontantsCompte(Dispo(), L1, L2, M, Code);
}

// Only creates the bands and labels and attaches their callbacks. Nothing that depends on the
// options or the rows is read here; those values are read when the callbacks run, so one report
// can be printed again with other parameters.
void TRapportBalanceCompte::Construire() {
  TQuickRep& r = FRapport;
  // Page header: the dossier and the options, then the title of the accounts the page begins with.
  TQRCustomBand& e = balances::PreparerRapport(
      r, FGenre == TGenreBalanceCompte::AN ? "QuickRepEditionBalanceCompte_" : "QuickRepEditionBalanceCompte",
      "Edition de la balance par compte", [this] { AvantImpression(); });
  FEntete = &e;
  TQRLabel& titre = balances::EnteteDossierBalance(e);
  TQRLabel* niveaux[3];
  for (int k = 0; k < 3; ++k) niveaux[k] = &Etiquette(e, "QRLabelNiveau" + std::to_string(k + 1), 63.4 * k, 12.5, 63, 4.5);
  TQRLabel& provisoire = Etiquette(e, "QRLabelProvisoire", 0, 17, 45, 4.5);
  Etiquette(e, "QRLabelPeriode", 45, 17, 100, 4.5, "", taCentre);
  Etiquette(e, "QRLabelSolde", 130, 17, 60, 4.5, "", taDroite);
  Etiquette(e, "QRLabelSansOD", 130, 21, 60, 4.5, "", taDroite);
  auto titreColonne = [&](const std::string& Nom, const std::string& Texte, double X, double Y, double L, TAlignementTexte A) -> TQRLabel& {
    TQRLabel& l = Etiquette(e, Nom, X, Y, L, 4, Texte, A);
    l.Font.Style = fsGras;
    l.WordWrap = true;
    return l;
  };
  const double y1 = 25.5, y2 = 30;
  titreColonne("QRLabelCompte", "N° Compte", 0, y2, 18, taGauche);
  switch (FGenre) {
    case TGenreBalanceCompte::Plain:
      // Each entry gives a label two placements, as left and width. The second widens the title by
      // 47.2 and shifts the two mark columns by as much: 18 + 87.2 = 105.2, then 105.2 + 7 =
      // 112.2. The detail labels further down repeat the same figures and must be changed together
      // with these.
      FColonnes.Places.push_back({&titreColonne("QRLabelIntitule", "Intitulé", 18, y2, 40, taGauche), 18, 40, 18, 87.2});
      FColonnes.Places.push_back({&titreColonne("QRLabelRev", "Rév.", 58, y2, 7, taCentre), 58, 7, 105.2, 7});
      FColonnes.Places.push_back({&titreColonne("QRLabelSup", "Sup.", 65, y2, 7, taCentre), 65, 7, 112.2, 7});
      break;
    case TGenreBalanceCompte::AN: titreColonne("QRLabelIntitule", "Intitulé", 18, y2, 46, taGauche); break;
    default:
      titreColonne("QRLabelIntitule", "Intitulé", 18, y2, 50, taGauche);
      titreColonne("QRLabelRev", "Rév.", 68, y2, 7, taCentre);
      titreColonne("QRLabelSup", "Sup.", 75, y2, 7, taCentre);
  }
  balances::TitresColonnesCompte(Dispo(), e, y1, y2, FColonnes.Cumulatifs);
  {
    auto& s = e.Ajouter<TQRShape>("QRShapeEntete");
    s.Shape = TQRShapeType::qrsHorLine, s.Left = 0, s.Top = 34.6, s.Width = 190, s.Height = 0.3;
  }
  // The array niveaux is local to Construire, so its pointers are captured by value; titre and
  // provisoire are references to labels held by the band. The title follows the row about to
  // print, hence the first account of the new page.
  e.BeforePrint = [this, &titre, niveaux, &provisoire](TQRCustomBand&, bool&) {
    const TParametresEditionBalCpt& p = Module().FParametresEdition;
    const TLigneBalCpt* l = Courante();
    // "#" as analytical section stands for no analytical selection, that is, the general balance.
    const bool general = p.SAnalytique == "#";
    std::string t;
    bool analytique = false;
    auto generaux = [&] {
      analytique = !general;
      t = T(general ? "Balance des comptes généraux" : "Balance analytique");
    };
    if (l) {
      if (!p.TVADE) {
        const char c = CategorieCompte(l->CPT_CODE);
        if (c == 'F' || c == 'C') {
          if (general) t = T(c == 'F' ? "Balance des comptes fournisseurs" : "Balance des comptes clients");
          // Customer and supplier pages make the next class start on a new page; pages opening on
          // general accounts let classes follow one another. The flag keeps this value until the
          // next page header.
          FSautPage = true;
        } else {
          generaux();
          FSautPage = false;
        }
      } else {
        // With TVADE the order decides the title instead of the account's category: 1 and 2 are
        // customers, 3 and 4 suppliers, anything else general accounts. FSautPage is left alone
        // here because the detail band drives it in this mode.
        const char o = l->CPT_ORDRE.empty() ? ' ' : l->CPT_ORDRE[0];
        if (o == '1' || o == '2') {
          if (general) t = T("Balance des comptes clients");
        } else if (o == '3' || o == '4') {
          if (general) t = T("Balance des comptes fournisseurs");
        } else {
          generaux();
        }
      }
    }
    const std::string sections[3] = {p.Section1, p.Section2, p.Section3};
    // The level captions appear only on analytical pages of general accounts, and only for levels
    // with a section. Otherwise they are cleared, since the labels still hold the text of the
    // previous page.
    for (int k = 0; k < 3; ++k)
      niveaux[k]->Caption = analytique && !sections[k].empty() ? T("Niveau " + std::to_string(k + 1)) + " " + sections[k] : std::string();
    if (p.GestionCollabQuib) t += " - (" + p.LibelleCollab + ")";
    titre.Caption = t;
    // The size is set in both cases because the label is reused; the smaller one leaves room for
    // the suffix added above.
    titre.Font.Taille = p.GestionCollabQuib ? 13 : 14;
    provisoire.Caption = balances::LigneProvisoire(p.PeriodeBalCpt[0].Fin, "Edition Provisoire",
                                                   [this](const std::string& Texte) { return T(Texte); });
  };

  // Class group: a rule line; a new page when the flag is on.
  auto& classe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupClasse");
  classe.Height = 1.2;
  classe.Expression = [this] {
    const TLigneBalCpt* l = Courante();
    return l ? CleClasse(*l) : std::string();
  };
  {
    auto& s = classe.Ajouter<TQRShape>("QRShapeClasse");
    s.Shape = TQRShapeType::qrsHorLine, s.Left = 0, s.Top = 0.5, s.Width = 190, s.Height = 0.2;
  }
  // Assigned every time, so that a break requested for one class does not persist for the
  // following ones.
  classe.BeforePrint = [this](TQRCustomBand& B, bool&) { B.ForceNewPage = FSautPage; };
  auto& sousClasse = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupSousClasse");
  // The band has no height: it exists for its two-character break, which triggers the sub-class
  // footer.
  sousClasse.Height = 0;
  sousClasse.Expression = [this] {
    const TLigneBalCpt* l = Courante();
    return l ? l->CPT_CODE.substr(0, 2) : std::string();
  };

  // Account line.
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 4.2;
  TQRLabel& code = Etiquette(d, "QRDBTextCPT_CODE", 0, 0.2, 18, 3.8);
  // The layout with opening balances has no mark columns, so rev and sup stay null there and the
  // detail callback tests rev before using either. The three layouts give the label 40, 46 or 50
  // of width, matching their column titles.
  TQRLabel* lib = nullptr;
  TQRLabel* rev = nullptr;
  TQRLabel* sup = nullptr;
  if (FGenre == TGenreBalanceCompte::Plain) {
    lib = &Etiquette(d, "QRDBTextCPT_LIB", 18, 0.2, 40, 3.8);
    rev = &Etiquette(d, "QRDBTextCOL_CODE_REV", 58, 0.2, 7, 3.8, "", taCentre);
    sup = &Etiquette(d, "QRDBTextCOL_CODE_SUP", 65, 0.2, 7, 3.8, "", taCentre);
    FColonnes.Places.push_back({lib, 18, 40, 18, 87.2});
    FColonnes.Places.push_back({rev, 58, 7, 105.2, 7});
    FColonnes.Places.push_back({sup, 65, 7, 112.2, 7});
  } else if (FGenre == TGenreBalanceCompte::AN) {
    lib = &Etiquette(d, "QRDBTextCPT_LIB", 18, 0.2, 46, 3.8);
  } else {
    lib = &Etiquette(d, "QRDBTextCPT_LIB", 18, 0.2, 50, 3.8);
    rev = &Etiquette(d, "QRDBTextCOL_CODE_REV", 68, 0.2, 7, 3.8, "", taCentre);
    sup = &Etiquette(d, "QRDBTextCOL_CODE_SUP", 75, 0.2, 7, 3.8, "", taCentre);
  }
  const std::vector<TQRLabel*> ligne = Colonnes(d, "QRLabelMontant", 0.2, false);
  d.BeforePrint = [this, &code, lib, rev, sup, ligne](TQRCustomBand&, bool&) {
    const TParametresEditionBalCpt& p = Module().FParametresEdition;
    // Dereferenced without a test: the record count is the module's number of rows, so a detail
    // band implies at least one row.
    const TLigneBalCpt& l = *Courante();
    // Must be done for every row, as both footers take their keys, titles and totals from this
    // copy.
    FPrecedente = l;
    code.Caption = l.CPT_CODE;
    lib->Caption = RendreInsecable(l.CPT_LIB);
    if (rev) {
      // "-" as reviser code is treated as never reviewed: the variation layouts print the dash,
      // the plain one leaves a blank, and the supervisor's mark is withheld in both.
      const bool jamais = l.COL_CODE_REV == "-";
      rev->Caption = jamais ? (Var() ? "-" : "") : l.COL_CODE_REV;
      sup->Caption = !jamais && FVisaSup ? l.COL_CODE_SUP : std::string();
    }
    // The net balance goes to one side only. With 1200 debit and 1500 credit, n is -300, so the
    // debit balance is 0 and the credit balance 300. The movements exclude the opening amounts:
    // 1200 debit of which 200 opening gives 1000.
    const Currency n = l.DEB_PER[0] - l.CRE_PER[0];
    TMontants m{l.DEB_PER[0] - l.DEBIT_AN, l.CRE_PER[0] - l.CREDIT_AN, n > Currency() ? n : Currency(),
                n > Currency() ? Currency() : -n, l.SOLDE_PER[1], l.SOLDE_PER[2], l.DEBIT_AN - l.CREDIT_AN};
    if (Var()) {
      // The variation editions compare in the edition's currency.
      auto converti = [&p](Currency V, int Periode) {
        // The start of each period determines the currency its amounts are held in, so N, N-1 and
        // N-2 are tested separately. A period without a start date, or already in the edition's
        // currency, is left unconverted.
        const TDateTime debut = p.PeriodeBalCpt[static_cast<size_t>(Periode)].Deb;
        return debut != 0 && MonnaieExerciceDate(debut) != p.MonnaieBalCompte ? ConvertirFrancEuro(p.MonnaieBalCompte, V, debut) : V;
      };
      const Currency nc = converti(n, 0);
      // The variation layouts show N as a single signed figure: it is put whole in the debit field
      // and the credit field is zeroed, so that the net of the two stays nc.
      m.SolDeb = nc, m.SolCre = Currency();
      m.NM1 = converti(m.NM1, 1);
      m.NM2 = converti(m.NM2, 2);
    }
    if (FGenre == TGenreBalanceCompte::Plain) {
      // Balance N on its side only.
      m.SolDeb = m.SolCre = Currency();
      // Remplir comes first with both balances at zero; the two captions below then overwrite
      // columns 2 and 3. In the other order it would replace them.
      Remplir(ligne, {}, m, l.CPT_CODE);
      ligne[2]->Caption = n > Currency() ? MontantSansZero(n) : std::string();
      ligne[3]->Caption = n > Currency() ? std::string() : MontantSansZero(-n);
    } else {
      // Here too N is one signed amount, a credit balance showing as negative.
      if (FGenre == TGenreBalanceCompte::AN) m.SolDeb = n, m.SolCre = Currency();
      Remplir(ligne, {}, m, l.CPT_CODE);
    }
    // After a collective row the next class group begins on a new page, which separates customers,
    // suppliers and general accounts.
    if (p.TVADE) FSautPage = SousTotalTVA(l);
  };

  // Footers: sub-class, then class.
  auto pied = [&](const std::string& Nom, TQRGroup& Groupe) {
    TQRCustomBand& b = r.AjouterBande(TQRBandType::rbGroupFooter, Nom);
    Groupe.FooterBand = &b;
    b.Height = FGenre == TGenreBalanceCompte::Plain ? 9.5 : 5;
    TQRLabel& t = Etiquette(b, Nom + "Libelle", 0, 0.6, FGenre == TGenreBalanceCompte::AN ? 64 : 72, 3.8);
    t.Font.Style = fsGras;
    std::vector<TQRLabel*> l1 = Colonnes(b, Nom + "Montant", 0.6, true);
    std::vector<TQRLabel*> l2 = FGenre == TGenreBalanceCompte::Plain ? Colonnes(b, Nom + "Solde", 5, true) : std::vector<TQRLabel*>{};
    return std::tuple{&b, &t, l1, l2};
  };
  auto montants = [](const TCumulRacine& c) { return balances::MontantsRacine(c); };
  auto [pSC, tSC, l1SC, l2SC] = pied("QRBandPiedSousClasse", sousClasse);
  pSC->BeforePrint = [this, tSC, l1SC, l2SC, montants](TQRCustomBand&, bool& Imprimer) {
    const TParametresEditionBalCpt& p = Module().FParametresEdition;
    const TLigneBalCpt& l = FPrecedente;
    // General accounts are totalled by two-digit root, "401200" giving "40"; other categories have
    // a one-character key.
    const std::string cle = l.CPT_CATEG != "G" ? l.CPT_CODE.substr(0, 1) : l.CPT_CODE.substr(0, 2);
    const auto c = Module().CumulsSousClasse().find(cle);
    // No sub-total for collective rows, nor for keys starting with '0', 'C' or 'F', which have
    // only a class total. The iterator may be end(), so it is used only after the early return.
    Imprimer = p.TotalSSClasse && !SousTotalTVA(l) && !cle.empty() && cle[0] != '0' && cle[0] != 'C' && cle[0] != 'F' &&
               c != Module().CumulsSousClasse().end();
    if (!Imprimer) return;
    tSC->Caption = T("Total sous-classe") + " " + cle;
    Remplir(l1SC, l2SC, montants(c->second), l.CPT_CODE);
  };
  auto [pC, tC, l1C, l2C] = pied("QRBandPiedClasse", classe);
  pC->BeforePrint = [this, tC, l1C, l2C, montants](TQRCustomBand&, bool& Imprimer) {
    const TParametresEditionBalCpt& p = Module().FParametresEdition;
    const TLigneBalCpt& l = FPrecedente;
    const std::string code = l.CPT_CODE;
    // A collective account under 41 or 40 is counted with the customers or suppliers: "411000"
    // with CPT_COL set gives "C", while without it the class is "4".
    const std::string classeCpt = code.rfind("41", 0) == 0 && l.CPT_COL   ? "C"
                                  : code.rfind("40", 0) == 0 && l.CPT_COL ? "F"
                                                                          : code.substr(0, 1);
    const TCumulRacine* total = nullptr;
    // With TVADE a collective row first looks for its total by two-digit root, such as "41", among
    // the collectives. If there is none, the class total below is used; if that is missing too,
    // the footer is not printed.
    if (p.TVADE && SousTotalTVA(l)) {
      const auto c = Module().CumulsCollectifs().find(code.substr(0, 2));
      if (c != Module().CumulsCollectifs().end()) total = &c->second;
    }
    if (!total) {
      const auto c = Module().CumulsClasse().find(classeCpt);
      if (c != Module().CumulsClasse().end()) total = &c->second;
    }
    Imprimer = total != nullptr;
    if (!Imprimer) return;
    std::string titre;
    // The title follows the same choice as the grouping: by order with TVADE, by class key
    // otherwise.
    if (p.TVADE) {
      const char o = l.CPT_ORDRE.empty() ? ' ' : l.CPT_ORDRE[0];
      titre = o == '1'   ? T("Total Clients")
              : o == '2' ? T("Total Collectifs Clients")
              : o == '3' ? T("Total Fournisseurs")
              : o == '4' ? T("Total Collectifs Fournisseurs")
                         : T("Total Classe") + " " + classeCpt;
    } else {
      titre = classeCpt == "0"   ? std::string("Total Collectifs")
              : classeCpt == "C" ? T("Total Clients")
              : classeCpt == "F" ? T("Total Fournisseurs")
                                 : "Total Classe " + classeCpt;
    }
    tC->Caption = titre;
    Remplir(l1C, l2C, montants(*total), code);
  };

  // Summary: balance-sheet, management and whole blocks, for a general balance.
  TQRCustomBand& s = r.AjouterBande(TQRBandType::rbSummary, "QRBandSummary");
  // Three blocks, one step apart. The plain layout steps by 9.5, giving tops at 1, 10.5 and 20 and
  // a height of 30.5; the others step by 5, for a height of 17.
  const double pas = FGenre == TGenreBalanceCompte::Plain ? 9.5 : 5;
  s.Height = 3 * pas + 2;
  std::vector<balances::TBlocTotal> blocs;
  for (int k = 0; k < 3; ++k) {
    const double y = 1 + pas * k;
    balances::TBlocTotal b;
    b.Titre = &Etiquette(s, "QRLabelTotal" + std::to_string(k), 0, y, FGenre == TGenreBalanceCompte::AN ? 64 : 72, 3.8);
    b.Titre->Font.Style = fsGras;
    b.L1 = Colonnes(s, "QRLabelBloc" + std::to_string(k) + "_", y, true);
    if (FGenre == TGenreBalanceCompte::Plain) b.L2 = Colonnes(s, "QRLabelBlocSolde" + std::to_string(k) + "_", y + 4.4, true);
    blocs.push_back(b);
  }
  // The blocks hold pointers to labels and are captured by value, because the vector disappears
  // when Construire returns.
  s.BeforePrint = [this, blocs](TQRCustomBand&, bool& Imprimer) {
    Imprimer = Module().FParametresEdition.CategorieBalance == tcbGeneral;
    if (!Imprimer) return;
    const TTableauCumuls& c = Module().TableauCumuls();
    const balances::TTraduire t = [this](const std::string& Texte) { return T(Texte); };
    for (int k = 0; k < 3; ++k) {
      // k selects the group: 0 balance sheet, 1 management, 2 both together. The title of the
      // management block is derived from its net N, so the amounts must be computed before the
      // caption.
      const TMontants m = balances::MontantsGroupe(c, k);
      const balances::TBlocTotal& b = blocs[static_cast<size_t>(k)];
      b.Titre->Caption = k == 0 ? T("Total Bilan") : k == 1 ? balances::TitreGestion(m.N(), " - ", t) : T("Total Cumulé");
      Remplir(b.L1, b.L2, m, std::string());
    }
  };
  balances::AjouterPiedDePage(r);
}

void TRapportBalanceCompte::PlacerColonnes() {
  // Only the plain layout can go without the cumulative columns; the others always pass true.
  const bool cumul = FGenre != TGenreBalanceCompte::Plain || Module().FParametresEdition.AffColCum;
  FColonnes.Placer(cumul);
}

// Runs before each print and clears what the previous one left: the remembered row, the page flag
// and the column placement. The record count is taken again because the module may have been
// executed since.
void TRapportBalanceCompte::AvantImpression() {
  const TParametresEditionBalCpt& p = Module().FParametresEdition;
  FRapport.RecordCount = Module().NbLignes();
  FPrecedente = TLigneBalCpt();
  FSautPage = true;
  FVisaSup = FGenre != TGenreBalanceCompte::AN && p.VisaSup;
  PlacerColonnes();
  const balances::TTraduire t = [this](const std::string& Texte) { return T(Texte); };
  TQRCustomBand& e = *FEntete;
  // Labels are found by name, so renaming one where it is created breaks this method. Most results
  // are used directly and must exist in every layout; only the N-2 title is tested for null, being
  // absent from some layouts.
  auto label = [&e](const char* Nom) { return static_cast<TQRLabel*>(e.Trouver(Nom)); };
  const TPeriode& n = p.PeriodeBalCpt[0];
  balances::RemplirEnteteDossierBalance(e, n.Deb, n.Fin, p.MonnaieBalCompte, t);
  label("QRLabelSolde")->Caption = p.SoldeCompte == TSoldeN     ? T("Sans les comptes soldés sur N")
                                   : p.SoldeCompte == TSoldeNN1 ? T("Sans les comptes soldés sur N et N-1")
                                                                : std::string();
  label("QRLabelSansOD")->Caption = p.ExclureJnxSituInv ? T("Sans OD de situation/inv.") : std::string();
  label("QRLabelTitreN")->Caption = balances::TitreSolde(n.Fin, n.Fin, 0);
  label("QRLabelTitreNM1")->Caption = balances::TitreSolde(p.PeriodeBalCpt[1].Fin, n.Fin, 1);
  if (TQRLabel* nm2 = label("QRLabelTitreNM2")) nm2->Caption = balances::TitreSolde(p.PeriodeBalCpt[2].Fin, n.Fin, 2);
}

namespace {
// The five periods of the catalogue: N up to the revision date, the two exercises before, nothing after.
void PeriodesCatalogue(TParametresEditionBalCpt& P) {
  // Empties all the periods first, so that the last two do not keep dates from an earlier
  // selection.
  P.PeriodeBalCpt = {};
  P.PeriodeBalCpt[0] = {DebutExercice(), DateRevision()};
  P.PeriodeBalCpt[1] = {DebutExerciceNMoins(1), FinExerciceNMoins(1)};
  P.PeriodeBalCpt[2] = {DebutExerciceNMoins(2), FinExerciceNMoins(2)};
}
}  // namespace

TFormEditionBalanceCompte::TFormEditionBalanceCompte()
    : FPlain(std::make_unique<TRapportBalanceCompte>(TGenreBalanceCompte::Plain, ContexteTraduction, Langue)),
      FAN(std::make_unique<TRapportBalanceCompte>(TGenreBalanceCompte::AN, ContexteTraduction, Langue)) {}
// Defined here because TRapportBalanceCompte is complete only in this file, and destroying the
// owned reports requires the complete type.
TFormEditionBalanceCompte::~TFormEditionBalanceCompte() = default;
TQuickRep& TFormEditionBalanceCompte::QuickRepEditionBalanceCompte() { return FPlain->Rapport(); }
TQuickRep& TFormEditionBalanceCompte::QuickRepEditionBalanceCompte_() { return FAN->Rapport(); }

// The parameters are loaded first; the periods and the opening balance option are set afterwards
// so that they prevail over whatever was loaded. ExecuterBalanceCpt comes last, since it works
// from these parameters.
void TFormEditionBalanceCompte::ChargementTIQR(bool GestionANouveau) {
  TParametresEditionBalCpt& p = DataModuleBalanceCompte().FParametresEdition;
  p.ChargementParametres();
  PeriodesCatalogue(p);
  p.ANouveau = GestionANouveau;
  DataModuleBalanceCompte().ExecuterBalanceCpt();
}

// NM2 chooses between the comparison with N-1 alone and the one that adds N-2; the choice is fixed
// for the life of the form.
TFormEditionBalanceCompteVar::TFormEditionBalanceCompteVar(bool NM2)
    : FRapport(std::make_unique<TRapportBalanceCompte>(NM2 ? TGenreBalanceCompte::Var2 : TGenreBalanceCompte::Var1,
                                                       ContexteTraduction, Langue)) {}
TFormEditionBalanceCompteVar::~TFormEditionBalanceCompteVar() = default;
TQuickRep& TFormEditionBalanceCompteVar::QuickRepEditionBalanceCompte() { return FRapport->Rapport(); }

// Sets only the periods. Unlike the preparation of the other form, it does not call
// ChargementParametres, so the remaining options are those the data module already holds.
void TFormEditionBalanceCompteVar::ChargementTIQR() {
  PeriodesCatalogue(DataModuleBalanceCompte().FParametresEdition);
  DataModuleBalanceCompte().ExecuterBalanceCpt();
}

TFormEditionBalanceCompte& FormEditionBalanceCompte() { return balances::FormeUnique<TFormEditionBalanceCompte>(); }
TFormEditionBalanceCompteVarNm1& FormEditionBalanceCompteVarNm1() {
  return balances::FormeUnique<TFormEditionBalanceCompteVarNm1>();
}
TFormEditionBalanceCompteVarNm1Nm2& FormEditionBalanceCompteVarNm1Nm2() {
  return balances::FormeUnique<TFormEditionBalanceCompteVarNm1Nm2>();
}

}  // namespace kel
