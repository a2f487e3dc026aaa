// The stocks assistant's prints (see EditionsStocks.h).
#include "yearend/stocks/EditionsStocks.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "yearend/stocks/OutilsStocks.h"
#include "yearend/stocks/Stocks.h"

namespace kel {

using namespace outils_stocks;

namespace {

// Prints zero as a number, unlike the two functions below; the summary tables use it so that each
// amount cell is filled.
std::string MontantEdition(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// Zero prints blank.
std::string MontantOuVide(double V) { return V == 0 ? std::string() : KELFormater::Nombre(Currency::DepuisDouble(V), ktcMonnetaire); }
// Quantities keep four decimals, the precision of the remaining quantities, whereas amounts follow
// the monetary format.
std::string QuantiteOuVide(double V) { return V == 0 ? std::string() : FloatToStrFixe(V, 4); }

// The account's label, or "Compte N°" and the code.
std::string LibelleEdition(const std::string& Compte) {
  // The label is trimmed first, so one made of spaces also falls back on the account code.
  const std::string lib = Trim(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "COMPTE", "CPT_CODE", Compte, "CPT_LIB"));
  return lib.empty() ? "Compte N°" + Compte : lib;
}

// The frame shared by the prints: the firm's name at head and foot, the dossier, the date and
// time. Callers add columns, lines and totals; portrait unless asked otherwise.
TEditionTableau Base(const std::string& Titre, bool Paysage = false) {
  TEditionTableau e;
  e.Titre = Titre;
  e.Paysage = Paysage;
  e.Cabinet = RaisonSocialeCabinet();
  e.Dossier = Format(" %s - %s", RepertoireDossierEnCours().c_str(), NomDossier().c_str());
  e.Pied = RaisonSocialeCabinet();
  e.PiedDateHeure = true;
  return e;
}

// The row's current amount; 0 when the row is missing.
Currency MontantSaisie(const std::string& Compte, const TPeriodeStocks& P) {
  // A stock account may have no depreciation account; an empty code counts as 0 without a query.
  if (Compte.empty()) return Currency();
  // The column depends on the side, so it is given a fixed alias that the reading below can use.
  std::unique_ptr<TKELQuery> q = LireRevision("SELECT " + P.ColonneEnCours() + " AS MT FROM STOCK_SAISIE WHERE CPT_CODE = " + Jet().Texte(Compte));
  return q->Eof() ? Currency() : Montant(*q, "MT");
}

}  // namespace

// Recomputes the changes from STOCK_SAISIE with the same subtraction as the depreciation entry, so
// the table agrees with what that entry writes for the same amounts.
std::vector<TLigneSuiviStocks> DonneesSuiviStocks() {
  const TPeriodeStocks p = PeriodeStocks();
  std::vector<TLigneSuiviStocks> r;
  std::unique_ptr<TKELQuery> q = LireRevision("SELECT CPT_CODE, " + p.ColonneEnCours() + " AS COURANT, " + p.ColonnePrecedente() +
                                              " AS PRECEDENT FROM STOCK_SAISIE WHERE CPT_CODE LIKE \"39*\" ORDER BY CPT_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneSuiviStocks l;
    l.Compte = Texte(*q, "CPT_CODE");
    // An opening of 1000 and a current amount of 700 give -300, stored as a write-back of 300; the
    // closing is then 1000 + 0 - 300 = 700.
    const Currency v = Montant(*q, "COURANT") - Montant(*q, "PRECEDENT");
    // One of the two stays at zero, and neither is ever negative. An unchanged amount takes the
    // else branch and leaves both at zero.
    if (v > Currency()) l.Dotation = v;
    else l.Reprise = -v;
    l.Ouverture = Montant(*q, "PRECEDENT");
    // Comes back to the current amount by construction, which makes each printed row add up
    // across.
    l.Cloture = l.Ouverture + l.Dotation - l.Reprise;
    // When several stock accounts share the depreciation account, the first in code order names
    // the category.
    std::unique_ptr<TKELQuery> s = LireRevision("SELECT CPT_CODE FROM STOCK_PARAM WHERE STO_PROV = " + Jet().Texte(l.Compte) + " ORDER BY CPT_CODE");
    const std::string stock = s->Eof() ? std::string() : Texte(*s, "CPT_CODE");
    l.Categorie = LibelleEdition(stock);
    r.push_back(l);
  }
  return r;
}

TEditionTableau EditionParamStocks() {
  TEditionTableau e = Base("Paramétrage des comptes de stocks");
  e.TitreRapport = "Paramétrages des comptes de stocks";
  // The cells of each row below must follow this order: depreciation, allowance, variation,
  // write-back, then the valuation method.
  e.Colonnes = {{"Stock", 25}, {"Dépréciation", 25}, {"Dotation", 25}, {"Variation", 25}, {"Reprise", 25}, {"Mode de valorisation", 60}};
  std::unique_ptr<TKELQuery> q = LireRevision("SELECT * FROM STOCK_PARAM ORDER BY CPT_CODE");
  for (q->First(); !q->Eof(); q->Next())
    e.Lignes.push_back({Texte(*q, "CPT_CODE"), Texte(*q, "STO_PROV"), Texte(*q, "STO_DOT"), Texte(*q, "STO_VAR"), Texte(*q, "STO_REP"),
                        Texte(*q, "STO_VAL")});
  return e;
}

TEditionTableau EditionSuiviStocks() {
  TEditionTableau e = Base("Suivi de dépréciation de stocks");
  e.TitreRapport = "Suivi de provisions pour dépréciation de stocks";
  e.Colonnes = {{"Compte de Dépréciation ", 25}, {"Catégorie de stocks", 50}, {"Dépréciation à l'ouverture", 27, true},
                {"Dotation", 25, true},          {"Reprise", 25, true},          {"Dépréciation à la clôture", 27, true}};
  Currency o, d, r, c;
  // The totals are summed from the same unformatted amounts as the rows, so opening plus
  // allowances less write-backs equals closing on the total row too.
  for (const TLigneSuiviStocks& l : DonneesSuiviStocks()) {
    e.Lignes.push_back({l.Compte, l.Categorie, MontantEdition(l.Ouverture), MontantEdition(l.Dotation), MontantEdition(l.Reprise),
                        MontantEdition(l.Cloture)});
    o += l.Ouverture, d += l.Dotation, r += l.Reprise, c += l.Cloture;
  }
  e.Totaux = {"Total ", "", MontantEdition(o), MontantEdition(d), MontantEdition(r), MontantEdition(c)};
  return e;
}

TEditionTableau EditionStocksEtEnCours() {
  const TPeriodeStocks p = PeriodeStocks();
  TEditionTableau e = Base("Stocks et en-cours de production");
  // On the N+1 side the two columns are the ends of N+1 and N; otherwise those of N and N-1. The
  // balances read below shift in the same way, so headings and figures must be changed together.
  const TDateTime finCourant = p.NP1 ? FinExerciceNPlus(1) : FinExercice();
  const TDateTime finPrecedent = p.NP1 ? FinExercice() : FinExerciceNMoins(1);
  e.Colonnes = {{"Compte", 25}, {"Libellé", 60}, {KELFormater::Date(finCourant), 30, true}, {KELFormater::Date(finPrecedent), 30, true},
                {"Variation", 30, true}};
  // Remembers the variation accounts already printed. Two stock accounts with the same variation
  // account give one row, and its balance enters the totals once.
  std::set<std::string> vus;
  Currency tc, tp, tv;
  std::unique_ptr<TKELQuery> q = LireRevision("SELECT STO_VAR FROM STOCK_PARAM ORDER BY STO_VAR");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string v = Texte(*q, "STO_VAR");
    if (v.empty() || !vus.insert(v).second) continue;
    // The figures come from the balance of the variation account, not from the amounts typed in
    // STOCK_SAISIE.
    const Currency courant = RecupBalance(v, p.NP1 ? tBalNp1 : tBalN, 1);
    const Currency precedent = RecupBalance(v, p.NP1 ? tBalN : tBalNM1, 1);
    e.Lignes.push_back({v, LibelleEdition(v), MontantEdition(courant), MontantEdition(precedent), MontantEdition(courant - precedent)});
    tc += courant, tp += precedent, tv += courant - precedent;
  }
  e.Totaux = {"Total", "", MontantEdition(tc), MontantEdition(tp), MontantEdition(tv)};
  return e;
}

TEditionTableau EditionInventaireStocks() {
  const TPeriodeStocks p = PeriodeStocks();
  TEditionTableau e = Base("Inventaire des stocks de marchandises, matières et produits finis");
  e.Colonnes = {{"Compte", 25}, {"Catégorie de stocks", 55}, {"Mode de valorisation", 40}, {"Total", 30, true}, {"Montant dépréciation", 30, true}};
  Currency tt, td;
  std::unique_ptr<TKELQuery> q = LireRevision("SELECT CPT_CODE, STO_PROV, STO_VAL FROM STOCK_PARAM ORDER BY CPT_CODE");
  // One row per account set up in STOCK_PARAM, even when nothing was typed for it: its amounts
  // then print as zero.
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string compte = Texte(*q, "CPT_CODE");
    // Both amounts are read for the same side; the depreciation is 0 when the settings name no
    // account for it.
    const Currency total = MontantSaisie(compte, p), dep = MontantSaisie(Texte(*q, "STO_PROV"), p);
    e.Lignes.push_back({compte, LibelleEdition(compte), Texte(*q, "STO_VAL"), MontantEdition(total), MontantEdition(dep)});
    tt += total, td += dep;
  }
  e.Totaux = {"Total", "", "", MontantEdition(tt), MontantEdition(td)};
  return e;
}

// Two sources feed one layout: with an account, the selected lines passed by the caller, stored or
// not; with an empty account, the stored lines of all accounts for the side. Both are first
// gathered by account, then printed by the same loop. Returns false when there is nothing to
// print.
bool EditionInventaireDetaille(const std::string& Compte, const std::vector<TLigneDetailStock>& Lignes, TEditionTableau& Edition) {
  const TPeriodeStocks p = PeriodeStocks();
  Edition = Base("Suivi détaillé des stocks", true);
  Edition.TitreRapport = "Suivi de provisions pour dépréciation de stocks";
  const TDateTime rev = DatePassageRevision();
  const std::string courant = (p.NP1 ? "Inventaire N+1 " : "Inventaire N ") + KELFormater::Date(rev);
  // When there is no earlier exercise end (0), the day before the exercise starts is used: a start
  // on 1 January 2024 gives 31 December 2023.
  const TDateTime finNM1 = FinExerciceNMoins(1);
  const std::string precedent = p.NP1 ? "Inventaire N " + KELFormater::Date(FinExercice())
                                      : "Inventaire N-1 " + KELFormater::Date(finNM1 != 0 ? finNM1 : DebutExercice() - 1);
  // Eleven cells per row: the label at 0, the current inventory at 1 to 5, the previous one at 6
  // to 10. The group headings, the rows, the totals and the comments below all rely on these
  // positions.
  Edition.Colonnes = {{"Libellé", 55},         {"Qté 1", 18, true}, {"PU 1", 18, true}, {"Qté 2", 18, true}, {"PU 2", 18, true},
                      {"Montant", 22, true},   {"Qté 1", 18, true}, {"PU 1", 18, true}, {"Qté 2", 18, true}, {"PU 2", 18, true},
                      {"Montant", 22, true}};
  Edition.Groupes = {{courant, 1, 5}, {precedent, 6, 5}};
  // Lines dated before this day also fill the previous inventory's half; the others leave it
  // blank.
  const TDateTime debut = p.NP1 ? DebutExerciceNPlus(1) : DebutExercice();
  // The lines by stock account, in date order.
  std::map<std::string, std::vector<TLigneDetailStock>> comptes;
  if (!Compte.empty()) {
    // In date order, whatever order the window shows them in.
    std::vector<TLigneDetailStock>& lignes = comptes[Compte];
    for (const TLigneDetailStock& l : Lignes)
      if (l.Selection) lignes.push_back(l);
    // Positions are sorted instead of the lines, so that the position can settle equal dates:
    // lines of the same day keep the order in which they were passed, which std::sort alone does
    // not promise.
    std::vector<size_t> ordre(lignes.size());
    for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
    std::sort(ordre.begin(), ordre.end(), [&lignes](size_t A, size_t B) { return std::tie(lignes[A].Date, A) < std::tie(lignes[B].Date, B); });
    std::vector<TLigneDetailStock> triees;
    for (size_t i : ordre) triees.push_back(lignes[i]);
    lignes = std::move(triees);
  } else {
    std::unique_ptr<TKELQuery> q = LireRevision(Format("SELECT * FROM STOCK_DETAIL WHERE SD_NP1 = %s ORDER BY SD_CPT_STOCK, SD_DATE",
                                                       p.NP1 ? "TRUE" : "FALSE"));
    for (q->First(); !q->Eof(); q->Next()) {
      TLigneDetailStock l;
      l.Lib = Texte(*q, "SD_LIB");
      // A null date leaves the default 0, which the print loop treats as earlier than the start.
      if (!q->FieldByName("SD_DATE").IsNull()) l.Date = q->FieldByName("SD_DATE").AsDateTime();
      l.Mt = Reel(*q, "SD_MT");
      l.Qte1 = Reel(*q, "SD_QTE1");
      l.Qte2 = Reel(*q, "SD_QTE2");
      l.Qte1Restante = Reel(*q, "SD_QTE1_RESTANTE");
      l.Qte2Restante = Reel(*q, "SD_QTE2_RESTANTE");
      l.Qte1PuStock = Reel(*q, "SD_QTE1_PU_STOCK");
      l.Qte2PuStock = Reel(*q, "SD_QTE2_PU_STOCK");
      l.MtStock = Reel(*q, "SD_MT_STOCK");
      comptes[Texte(*q, "SD_CPT_STOCK")].push_back(l);
    }
  }
  for (const auto& [compte, lignes] : comptes) {
    // Indexing the map creates the account's entry even if no line is selected; such an account
    // prints neither heading nor total.
    if (lignes.empty()) continue;
    // The account's units as the accounting holds them, whether the dossier manages quantities or not.
    TCompteDetailStock c;
    std::unique_ptr<TKELQuery> u = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT UNITE_COMPTE.UN_CODE, UN_LIB, UC_NUM_QTE FROM UNITE_COMPTE INNER JOIN UNITE ON UNITE_COMPTE.UN_CODE = "
                       "UNITE.UN_CODE WHERE UNITE_COMPTE.CPT_CODE = " + Jet().Texte(compte));
    for (u->First(); !u->Eof(); u->Next()) {
      // The number says which of the two quantities the unit belongs to; rows with another number
      // are ignored.
      const int numero = u->FieldByName("UC_NUM_QTE").AsInteger();
      if (numero != 1 && numero != 2) continue;
      (numero == 1 ? c.CodeUnite1 : c.CodeUnite2) = Texte(*u, "UN_CODE");
      (numero == 1 ? c.LibUnite1 : c.LibUnite2) = Texte(*u, "UN_LIB");
    }
    u.reset();
    const std::string lib = Trim(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "COMPTE", "CPT_CODE", compte, "CPT_LIB"));
    const auto unite = [](const std::string& Code, const std::string& Lib) { return Code.empty() ? std::string() : Code + " " + Lib; };
    // Must come before the account's lines are added: the current row count is the index of the
    // first of them, which places the heading. The units stand in the second and fourth cells, the
    // positions of the two quantities. An account that no longer exists shows its code without a
    // label.
    Edition.GroupesLignes.push_back({{"Compte " + compte + (CompteExiste(compte) ? " - " + lib : ""), unite(c.CodeUnite1, c.LibUnite1), "",
                                      unite(c.CodeUnite2, c.LibUnite2)},
                                     Edition.Lignes.size()});
    double totalCourant = 0, totalPrecedent = 0;
    // The first six cells come from the remaining quantities and stock values; the branch below
    // completes the row to eleven.
    for (const TLigneDetailStock& l : lignes) {
      std::vector<std::string> ligne = {l.Lib, QuantiteOuVide(l.Qte1Restante), MontantOuVide(l.Qte1PuStock), QuantiteOuVide(l.Qte2Restante),
                                        MontantOuVide(l.Qte2PuStock), MontantOuVide(l.MtStock)};
      totalCourant += l.MtStock;
      // An undated line (0) lies before the start too.
      if (l.Date < debut) {
        // The unit price is recomputed from the purchase amount: 500 for 20 units gives 25. A zero
        // quantity gives 0, which prints blank, and is never divided by.
        const auto pu = [&l](double Q) { return l.Mt == 0 || Q == 0 ? 0.0 : l.Mt / Q; };
        for (const std::string& v : {QuantiteOuVide(l.Qte1), MontantOuVide(pu(l.Qte1)), QuantiteOuVide(l.Qte2), MontantOuVide(pu(l.Qte2)),
                                     MontantOuVide(l.Mt)})
          ligne.push_back(v);
        totalPrecedent += l.Mt;
      } else {
        // Pads the six cells with five empty ones, so that the row still matches the columns.
        ligne.resize(11);
      }
      Edition.Lignes.push_back(ligne);
    }
    // Cells 5 and 10 are the two amount columns. Quantities are not totalled.
    std::vector<std::string> total(11);
    total[0] = "Total :";
    total[5] = MontantOuVide(totalCourant);
    total[10] = MontantOuVide(totalPrecedent);
    Edition.Lignes.push_back(total);
    // The account's comments of the side.
    std::unique_ptr<TKELQuery> s =
        LireRevision("SELECT SS_COMMENTAIRE_N, SS_COMMENTAIRE_NP1 FROM STOCK_SAISIE WHERE CPT_CODE = " + Jet().Texte(compte));
    // After the group, under each side: on N+1 the comment of N+1 and that of N, on N the comment of N alone.
    if (!s->Eof()) {
      const std::string n = Trim(KELMemo::Formater(Texte(*s, "SS_COMMENTAIRE_N")));
      const std::string np1 = Trim(KELMemo::Formater(Texte(*s, "SS_COMMENTAIRE_NP1")));
      // On N, a comment that exists for N+1 alone adds no row.
      if ((p.NP1 && (!n.empty() || !np1.empty())) || (!p.NP1 && !n.empty())) {
        std::vector<std::string> commentaires(11);
        commentaires[0] = "Commentaires :";
        // Cells 1 and 6 are the first of each inventory's group, so each comment starts under its
        // own side.
        commentaires[1] = p.NP1 ? np1 : n;
        if (p.NP1) commentaires[6] = n;
        // Taken before the row is added, so the index recorded is that of the comment row itself.
        Edition.LignesEtendues.push_back(Edition.Lignes.size());
        Edition.Lignes.push_back(commentaires);
      }
    }
  }
  return !Edition.Lignes.empty();
}

bool EditionStocks(TEditionStocks Type, TEditionTableau& Edition) {
  switch (Type) {
    case esSuiviDepreciation: Edition = EditionSuiviStocks(); break;
    case esStocksEtEnCours: Edition = EditionStocksEtEnCours(); break;
    case esInventaire: Edition = EditionInventaireStocks(); break;
    // Returns directly, as this edition reports itself whether it has lines; the empty account
    // makes it read the stored detail of all accounts.
    case esInventaireDetaille: return EditionInventaireDetaille("", {}, Edition);
  }
  // Totals do not count as lines, so a table with nothing but its total row is reported as empty.
  return !Edition.Lignes.empty();
}

}  // namespace kel
