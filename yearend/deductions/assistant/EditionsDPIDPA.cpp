// The deductions window's prints (see EditionsDPIDPA.h).
#include "yearend/deductions/assistant/EditionsDPIDPA.h"

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "yearend/deductions/assistant/DeductionDPIDPA.h"
#include "yearend/deductions/assistant/FormeDPIDPA.h"
#include "yearend/deductions/assistant/StocksDPI.h"

namespace kel {

namespace {

// Turns the computed state of the deductions window into print tables made of text cells, notes
// and a foot, and adds one drawn frame to a laid-out report. The deduction and hazards prints read
// their figures from the same deduction object without recalculating it, so it must be prepared
// beforehand. The stock print puts two tables into a single nine-column grid, the second one
// bringing its own heading as an ordinary row. The frame is added once the report has been laid
// out from that stock edition, and before it is printed, since it relies on the column widths and
// on a handler called for each band.
std::string EnTeteDossier() { return Format(" %s - %s", NomRepertoireDossier(CodeCabinetEnCours(), CodeDossierEnCours()), NomDossier()); }
// Day and month are padded to two digits and the year to four, so 5 March 2024 gives "05/03/2024".
std::string DateAffichee(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("%2.2d/%2.2d/%4.4d", j, m, a);
}
// The foot of each page, left of its number: the firm, the date and, after "- ", the time of the print.
std::string PiedDPIDPA() {
  // The clock is read once, so that the date and the time in the foot belong to the same instant
  // even when the print runs over midnight.
  const TDateTime maintenant = Now();
  return RaisonSocialeCabinet() + "    " + DateToStr(maintenant) + " - " + FormatDateTime("hh:nn", maintenant);
}
// An amount other than 0 is printed whatever Zero says; the flag only decides between a printed 0
// and an empty cell.
std::string MontantOuVide(Currency c, bool Zero) { return c != Currency() || Zero ? MontantTexteDPIDPA(c) : std::string(); }
// The lines of a typed text (CR LF or LF) added to the print's notes.
void AjouterNotes(TEditionTableau& E, const std::string& Texte) {
  size_t debut = 0;
  // An empty text adds no note at all. The test accepts debut equal to the size, so a text ending
  // in a line feed gives a last empty note: "A\n" adds "A" and then "".
  while (!Texte.empty() && debut <= Texte.size()) {
    const size_t p = Texte.find('\n', debut);
    std::string l = Texte.substr(debut, p == std::string::npos ? std::string::npos : p - debut);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    E.Notes.push_back(l);
    if (p == std::string::npos) break;
    debut = p + 1;
  }
}

// A print of a label and an amount a line under Titre, the firm's and the dossier's headings.
TEditionTableau EditionLibelleMontant(const std::string& Titre) {
  TEditionTableau e;
  e.Titre = Titre;
  e.Cabinet = RaisonSocialeCabinet();
  e.EnTetes = {EnTeteDossier()};
  // Rows added to this edition carry two cells, the label and the amount, in this order.
  e.Colonnes = {{"", 120, false}, {"", 50, true}};
  return e;
}

}  // namespace

// The totals come from the object in memory while the detail of the excluded and included elements
// is read from DPI_DPA at the time of the print, so both must be up to date for the lines to add
// up to their total.
TEditionTableau EditionDPIDPA(TDeductionDPIDPA& d) {
  TEditionTableau e = EditionLibelleMontant(Format("Montant de la déduction DEP au %s", DateAffichee(d.Periodes[0].Fin)));
  // An empty Montant makes the row a section heading or a message.
  const auto ligne = [&e](const std::string& Texte, const std::string& Montant) { e.Lignes.push_back({Texte, Montant}); };
  const auto mt = [](Currency c) { return MontantTexteDPIDPA(c); };
  // The results are captioned, as on the window, with the month and year of the end of period 0.
  const std::string resultat =
      d.Periodes[0].Fin > 0 ? Format("Résultat fiscal %s", FormatDateTime("mm/yyyy", d.Periodes[0].Fin)) : std::string("Résultat fiscal");
  ligne("Détermination de l'assiette de la déduction", "");
  ligne(resultat, mt(d.Resultat1()));
  // The excluded elements come first, then the included ones, each total standing above its own
  // detail rows.
  for (const char* type : {"ASSE", "ASSI"}) {
    const bool exclus = std::string(type) == "ASSE";
    ligne(exclus ? "Eléments à exclure" : "Eléments à inclure", mt(d.Elements.ValeurElements(exclus ? tedAssExclure : tedAssInclure)));
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT DPI_DPA_LIB, DPI_DPA_MT FROM DPI_DPA WHERE DPI_DPA_TYPE = :T ORDER BY DPI_DPA_CODE", false);
    // The parameter must have its value before Open, which is why this query is opened here by
    // hand.
    q->ParamByName("T").SetAsString(type);
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
      ligne(std::string(type) == "ASSE" ? "  Elément à exclure : " + q->FieldByName("DPI_DPA_LIB").AsString()
                                        : "  Elément à inclure : " + q->FieldByName("DPI_DPA_LIB").AsString(),
            mt(q->FieldByName("DPI_DPA_MT").AsCurrency()));
  }
  ligne("Assiette de la déduction", mt(d.Assiette));
  // A ceiling's lines: the fiscal result, the annual and cumulated amounts, the ceiling under Libelle, its message.
  const auto plafond = [&](const auto& P, const char* Libelle) {
    ligne(resultat, mt(P.Resultat));
    ligne("Montant annuel", mt(P.MontantAnnuel));
    // The second figure of the caption is worked back from the margin, so the printed subtraction
    // agrees with the amount beside it: with Cumule 150,000 and Marge 100,000 the label shows
    // 150,000 less 50,000 and the amount is 100,000.
    ligne(Format("Montant cumulé (%s - %s)", mt(P.Cumule), mt(P.Cumule - P.Marge)), mt(P.Marge));
    ligne(Libelle, mt(P.Plafond));
    if (!P.Message.empty()) ligne(P.Message, "");
  };
  ligne("Plafond de déduction", "");
  plafond(d.PlafondExercice, "Plafond de la DEP");
  // The majored group as the window shows it, its figures at 0 for a dossier that cannot claim it.
  ligne("Plafond majoré de déduction", "");
  ligne("Nombre d'associés à retenir", std::to_string(d.NbAssocies));
  plafond(d.PlafondMajore, "Plafond DEP majoré");
  ligne("Détermination du montant de la déduction DEP", "");
  ligne("Assiette de la déduction", mt(d.Assiette));
  ligne("Plafond", mt(d.Plafond));
  ligne("Montant maximum de la déduction", mt(d.Maximum));
  ligne("Montant de la déduction", mt(d.Deduction));
  ligne("Epargne professionnelle", "");
  // The doubled percent sign in the pattern prints a single one after the rate.
  ligne(Format("Epargne professionnelle (%s %%)", FloatToStr(d.PourcentageEpargne)), mt(d.Epargne));
  ligne("Somme placée sur un compte bancaire dédié", mt(d.ValeurLigneN(tedSommeBancaire)));
  ligne("Coût des stocks de fourrage", mt(d.ValeurLigneN(tedCtStockFourrage)));
  ligne("Coût des stocks de produits ou d'animaux", mt(d.ValeurLigneN(tedCtStockProdAnim)));
  ligne("Créances", mt(d.ValeurLigneN(tedCreances)));
  const std::string commentaire = d.CommentaireLigneN();
  AjouterNotes(e, commentaire);
  // The window's message under the savings: an exercise that cannot claim the deduction.
  const std::string blocage = OngletDEP(DebutExercice(), FinExercice()).Blocage;
  // Added after the user's comment, so the blocking message closes the notes; when there is none,
  // nothing is added.
  AjouterNotes(e, blocage);
  e.Pied = PiedDPIDPA();
  return e;
}

// The allocated part is read from the N row, whereas the other amounts and the free text come from
// the elements. Amounts of 0 are printed here, not left blank.
TEditionTableau EditionDPA(TDeductionDPIDPA& d) {
  TEditionTableau e = EditionLibelleMontant(Format("Déduction pour aléas au %s", DateAffichee(d.Periodes[0].Fin)));
  e.Lignes.push_back({"Déduction pour aléas", ""});
  e.Lignes.push_back({"Part de la déduction affectée à la DPA", MontantTexteDPIDPA(d.ValeurLigneN(tedMtPartDPA))});
  e.Lignes.push_back({"Autres éléments", MontantTexteDPIDPA(d.Elements.ValeurElements(tedDPAAutresElem))});
  e.Lignes.push_back({"Intérêts à déduire", MontantTexteDPIDPA(d.Elements.ValeurElements(tedDPAInteretADed))});
  const std::string memo = d.Elements.ValeurElementsMemo(tedDPAMemo);
  AjouterNotes(e, memo);
  e.Pied = PiedDPIDPA();
  return e;
}

TEditionTableau EditionDPIStock(const TSuiviDPIStock& Stocks, const TReintegrationDPIStock& R, TDateTime FinPeriode0,
                                TDateTime DebutPeriode0) {
  TEditionTableau e;
  e.Titre = Format("DPI Stocks - Suivi et affectation au %s", DateAffichee(FinPeriode0));
  e.Paysage = true;
  e.Cabinet = RaisonSocialeCabinet();
  e.EnTetes = {EnTeteDossier()};
  e.Colonnes = {{"Année", 16, false},         {"Stocks début", 30, true},  {"Stocks fin", 30, true},
                {"Variation", 30, true},      {"Montant affecté", 30, true}, {"DPI Stocks Totale", 30, true},
                {"Solde début N", 30, true},  {"Solde fin N", 30, true},   {"Cumul DPI Utilisée", 30, true}};
  // The balance columns titled, as on the window, with the start and the end of period 0.
  if (DebutPeriode0 > 0 && FinPeriode0 > 0) {
    // Columns 6 and 7 are the two balances; inserting a column before them means moving these
    // indices, as well as those used by the frame. Unless both dates are known, both keep their
    // "N" titles.
    e.Colonnes[6].Titre = "Solde début " + FormatDateTime("mm/yyyy", DebutPeriode0);
    e.Colonnes[7].Titre = "Solde fin " + FormatDateTime("mm/yyyy", FinPeriode0);
  }
  const std::vector<TExerciceDPIStock> exercices = Stocks.Exercices();
  // Points into exercices, which must therefore stay unchanged until the end of the function. It
  // remains null when no exercise has index 0, and the lower table then has no rows.
  const TExerciceDPIStock* n = nullptr;
  int32_t anneeNm1 = 0, anneeNm6 = 0;
  Currency varCumNm1, acquiseNm6;
  for (const TExerciceDPIStock& x : exercices) {
    if (x.Indice == 0) n = &x;
    // The comma keeps both assignments under the same condition. Without an exercise at index 1 or
    // 6, the history heading shows year 0 and a zero amount.
    if (x.Indice == 1) anneeNm1 = x.Annee, varCumNm1 = x.VariationCumulee;
    if (x.Indice == 6) anneeNm6 = x.Annee, acquiseNm6 = x.DPIAcquise;
  }
  e.EnTetes.push_back("Suivi des DPI affectées à la variation des stocks à rotation lente");
  e.EnTetes.push_back(Format("Saisie de l'historique : DPI %d acquise %s    Variation cumulée du stock %d %s", anneeNm6,
                             MontantTexteDPIDPA(acquiseNm6), anneeNm1, MontantTexteDPIDPA(varCumNm1)));
  for (const TExerciceDPIStock& x : exercices) {
    // Stopping here relies on the exercises being listed by increasing index; index 6 serves only
    // the history heading above.
    if (x.Indice > 5) break;
    const Currency affecte = Stocks.MontantAffecte(x.Code);
    std::vector<std::string> l{std::to_string(x.Annee), MontantOuVide(x.StockDebut, false), MontantOuVide(x.StockFin, false),
                               MontantOuVide(x.Variation(), false), MontantOuVide(affecte, false)};
    // The N row's DPI columns blank; elsewhere their zeros printed when the DPI was entered.
    if (x.Indice == 0) {
      // Four blanks complete the five cells already there, so that the row fills the nine columns.
      l.insert(l.end(), {"", "", "", ""});
    } else {
      const Currency dpi = x.DPIStock.value_or(Currency());
      // Tells a DPI entered as 0, whose zeros are printed, from one never entered, whose zeros
      // stay blank.
      const bool zeros = x.DPIStock.has_value();
      // The two calls differ by N's own allocations, as the columns show: 0 gives what was used
      // before N, -1 what is used with N included. With a DPI of 1,000, 300 used before and 500 in
      // all, the row shows 700 at the start, 500 at the end and 500 used.
      const Currency cumul = Stocks.MontantUtilise(x.Code, -1);
      l.push_back(MontantOuVide(dpi, zeros));
      l.push_back(MontantOuVide(dpi - Stocks.MontantUtilise(x.Code, 0), zeros));
      l.push_back(MontantOuVide(dpi - cumul, zeros));
      l.push_back(MontantOuVide(cumul, zeros));
    }
    e.Lignes.push_back(l);
  }
  // The allocations of N to the five earlier exercises, as the window's lower grid shows them for N.
  e.Lignes.push_back({});
  e.Lignes.push_back({"Affectation des DPI des 5 exercices antérieurs"});
  // The grid has one set of column titles, those of the upper table, so the lower table's titles
  // are an ordinary row. Its cells must follow this order.
  e.Lignes.push_back({"Année", "Stocks début", "Stocks fin", "Variation", "Constitution", "DPI Stocks Totale", "Solde début",
                      "Montant affecté", "Solde fin"});
  std::vector<std::pair<int32_t, Currency>> affectations;
  if (n != nullptr) affectations = Stocks.AffectationsDe(n->Code);
  int lignes = 0;
  for (const TExerciceDPIStock& ancien : exercices) {
    // Skips rather than stops, so this loop does not depend on the order of the exercises; the
    // counter holds the table to five rows.
    if (n == nullptr || ancien.Indice < 1 || ancien.Indice > 5 || lignes >= 5) continue;
    // The test and the count are done together: only the first row shows N's year and stocks, the
    // following ones leave these cells blank.
    const bool premiere = lignes++ == 0;
    const bool zeros = ancien.DPIStock.has_value();
    const Currency dpi = ancien.DPIStock.value_or(Currency());
    // The balance before N's allocations; taking off N's own amount gives the closing one. With a
    // DPI of 1,000, 300 used earlier and 200 allocated by N, the row shows 700, 200 and 500.
    const Currency solde = dpi - Stocks.MontantUtilise(ancien.Code, 0);
    Currency affecte;
    // The amount stays at 0, hence blank, when N allocates nothing to this exercise; if a code
    // came twice, the last amount would be kept, not the sum.
    for (const auto& [code, montant] : affectations)
      if (code == ancien.Code) affecte = montant;
    e.Lignes.push_back({premiere ? std::to_string(n->Annee) : std::string(), premiere ? MontantOuVide(n->StockDebut, false) : std::string(),
                        premiere ? MontantOuVide(n->StockFin, false) : std::string(),
                        premiere ? MontantOuVide(n->Variation(), false) : std::string(), std::to_string(ancien.Annee),
                        MontantOuVide(dpi, zeros), MontantOuVide(solde, zeros), MontantOuVide(affecte, false),
                        MontantOuVide(solde - affecte, zeros)});
  }
  // The label sits in column 6 and the amount in column 7, the two cells that the frame surrounds.
  // The amount is printed even when it is 0.
  e.Totaux = {"", "", "", "", "", "", "Montant affecté", MontantTexteDPIDPA(n == nullptr ? Currency() : Stocks.MontantAffecte(n->Code)), ""};
  if (R.MessageVisible()) e.Notes.push_back(R.Message);
  e.Pied = PiedDPIDPA();
  return e;
}

void EncadrerMontantAffecteDPIStock(TQuickRep& Rapport, const TEditionTableau& Edition) {
  // Columns 6 and 7 are read below, so an edition with fewer than eight columns is left without a
  // frame.
  if (Edition.Colonnes.size() < 8) return;
  double gauche = 0;
  // The left edge is the sum of the six columns before the label: 16 + 5 x 30 = 166 with the stock
  // edition's widths, giving a frame that starts at 165 and is 60 wide.
  for (size_t c = 0; c < 6; ++c) gauche += Edition.Colonnes[c].Largeur;
  for (const auto& bande : Rapport.Bandes()) {
    if (bande->Name != "BandDetail") continue;
    TQRShape* trait = nullptr;
    for (const auto& element : bande->Elements())
      if (auto* s = dynamic_cast<TQRShape*>(element.get()); s != nullptr && s->Name == "TraitTotaux") trait = s;
    // The frame takes its visibility from this rule, so without it nothing is added. The search
    // ends before the new shape is added, so the band's elements are not changed while being
    // walked.
    if (trait == nullptr) return;
    auto& cadre = bande->Ajouter<TQRShape>("CadreMontantAffecte");
    cadre.Shape = TQRShapeType::qrsRectangle;
    cadre.Left = gauche - 1;
    cadre.Top = 0;
    cadre.Width = Edition.Colonnes[6].Largeur + Edition.Colonnes[7].Largeur;
    cadre.Height = 5;
    cadre.Enabled = false;
    // Only on the totals line, the one the rule of the totals marks.
    auto avant = bande->BeforePrint;
    // The handler already in place is kept and runs first, so that any change it makes to the rule
    // for the current line is seen when the frame copies its state. The captured shape and rule
    // must live as long as the handler.
    bande->BeforePrint = [avant, trait, &cadre](TQRCustomBand& Bande, bool& Imprimer) {
      if (avant) avant(Bande, Imprimer);
      cadre.Enabled = trait->Enabled;
    };
    return;
  }
}

}  // namespace kel
