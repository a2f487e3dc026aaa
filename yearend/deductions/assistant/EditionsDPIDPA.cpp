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
#include "yearend/deductions/assistant/StocksDPI.h"

namespace kel {

namespace {

std::string EnTeteDossier() { return Format(" %s - %s", NomRepertoireDossier(CodeCabinetEnCours(), CodeDossierEnCours()), NomDossier()); }
std::string DateAffichee(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("%2.2d/%2.2d/%4.4d", j, m, a);
}
std::string MontantOuVide(Currency c, bool Zero) { return c != Currency() || Zero ? MontantTexteDPIDPA(c) : std::string(); }

}  // namespace

TEditionTableau EditionDPIDPA(TDeductionDPIDPA& d) {
  TEditionTableau e;
  e.Titre = Format("Montant de la déduction DEP au %s", DateAffichee(d.Periodes[0].Fin));
  e.Cabinet = RaisonSocialeCabinet();
  e.EnTetes = {EnTeteDossier()};
  e.Colonnes = {{"", 120, false}, {"", 50, true}};
  const auto ligne = [&e](const std::string& Texte, const std::string& Montant) { e.Lignes.push_back({Texte, Montant}); };
  const auto mt = [](Currency c) { return MontantTexteDPIDPA(c); };
  ligne("Détermination de l'assiette de la déduction", "");
  ligne("Résultat fiscal", mt(d.Resultat1()));
  for (const char* type : {"ASSE", "ASSI"}) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT DPI_DPA_LIB, DPI_DPA_MT FROM DPI_DPA WHERE DPI_DPA_TYPE = :T ORDER BY DPI_DPA_CODE", false);
    q->ParamByName("T").SetAsString(type);
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
      ligne(std::string(type) == "ASSE" ? "  Elément à exclure : " + q->FieldByName("DPI_DPA_LIB").AsString()
                                        : "  Elément à inclure : " + q->FieldByName("DPI_DPA_LIB").AsString(),
            mt(q->FieldByName("DPI_DPA_MT").AsCurrency()));
  }
  ligne("Assiette de la déduction", mt(d.Assiette));
  ligne("Plafond de déduction", "");
  ligne("Résultat fiscal", mt(d.PlafondExercice.Resultat));
  ligne("Montant annuel", mt(d.PlafondExercice.MontantAnnuel));
  ligne(Format("Montant cumulé (%s - %s)", mt(d.PlafondExercice.Cumule), mt(d.PlafondExercice.Cumule - d.PlafondExercice.Marge)),
        mt(d.PlafondExercice.Marge));
  ligne("Plafond de la DEP", mt(d.PlafondExercice.Plafond));
  if (!d.PlafondExercice.Message.empty()) ligne(d.PlafondExercice.Message, "");
  if (d.MajoreEligible) {
    ligne("Plafond majoré de déduction", "");
    ligne("Nombre d'associés à retenir", std::to_string(d.NbAssocies));
    ligne("Résultat fiscal", mt(d.PlafondMajore.Resultat));
    ligne("Montant annuel", mt(d.PlafondMajore.MontantAnnuel));
    ligne(Format("Montant cumulé (%s - %s)", mt(d.PlafondMajore.Cumule), mt(d.PlafondMajore.Cumule - d.PlafondMajore.Marge)),
          mt(d.PlafondMajore.Marge));
    ligne("Plafond DEP majoré", mt(d.PlafondMajore.Plafond));
    if (!d.PlafondMajore.Message.empty()) ligne(d.PlafondMajore.Message, "");
  }
  ligne("Détermination du montant de la déduction DEP", "");
  ligne("Assiette de la déduction", mt(d.Assiette));
  ligne("Plafond", mt(d.Plafond));
  ligne("Montant maximum de la déduction", mt(d.Maximum));
  ligne("Montant de la déduction", mt(d.Deduction));
  ligne("Epargne professionnelle", "");
  ligne(Format("Epargne professionnelle (%s %%)", FloatToStr(d.PourcentageEpargne)), mt(d.Epargne));
  ligne("Somme placée sur un compte bancaire dédié", mt(d.ValeurLigneN(tedSommeBancaire)));
  ligne("Coût des stocks de fourrage", mt(d.ValeurLigneN(tedCtStockFourrage)));
  ligne("Coût des stocks de produits ou d'animaux", mt(d.ValeurLigneN(tedCtStockProdAnim)));
  ligne("Créances", mt(d.ValeurLigneN(tedCreances)));
  const std::string commentaire = d.CommentaireLigneN();
  size_t debut = 0;
  while (!commentaire.empty() && debut <= commentaire.size()) {
    const size_t p = commentaire.find('\n', debut);
    std::string l = commentaire.substr(debut, p == std::string::npos ? std::string::npos : p - debut);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    e.Notes.push_back(l);
    if (p == std::string::npos) break;
    debut = p + 1;
  }
  e.Pied = RaisonSocialeCabinet();
  return e;
}

TEditionTableau EditionDPIStock(const TSuiviDPIStock& Stocks, const TReintegrationDPIStock& R, TDateTime FinPeriode0) {
  TEditionTableau e;
  e.Titre = Format("DPI Stocks - Suivi et affectation au %s", DateAffichee(FinPeriode0));
  e.Paysage = true;
  e.Cabinet = RaisonSocialeCabinet();
  e.EnTetes = {EnTeteDossier()};
  e.Colonnes = {{"Année", 16, false},         {"Stocks début", 30, true},  {"Stocks fin", 30, true},
                {"Variation", 30, true},      {"Montant affecté", 30, true}, {"DPI Stocks Totale", 30, true},
                {"Solde début N", 30, true},  {"Solde fin N", 30, true},   {"Cumul DPI Utilisée", 30, true}};
  Currency affectePremier;
  bool premier = true;
  for (const TExerciceDPIStock& x : Stocks.Exercices()) {
    if (x.Indice > 5) break;
    const Currency affecte = Stocks.MontantAffecte(x.Code);
    if (premier) affectePremier = affecte;
    premier = false;
    std::vector<std::string> l{std::to_string(x.Annee), MontantOuVide(x.StockDebut, false), MontantOuVide(x.StockFin, false),
                               MontantOuVide(x.Variation(), false), MontantOuVide(affecte, false)};
    // The N row's DPI columns blank; elsewhere their zeros printed when the DPI was entered.
    if (x.Indice == 0) {
      l.insert(l.end(), {"", "", "", ""});
    } else {
      const Currency dpi = x.DPIStock.value_or(Currency());
      const bool zeros = x.DPIStock.has_value();
      const Currency cumul = Stocks.MontantUtilise(x.Code, -1);
      l.push_back(MontantOuVide(dpi, zeros));
      l.push_back(MontantOuVide(dpi - Stocks.MontantUtilise(x.Code, 0), zeros));
      l.push_back(MontantOuVide(dpi - cumul, zeros));
      l.push_back(MontantOuVide(cumul, zeros));
    }
    e.Lignes.push_back(l);
  }
  e.Notes.push_back("Montant affecté : " + MontantTexteDPIDPA(affectePremier));
  if (R.MessageVisible()) e.Notes.push_back(R.Message);
  e.Pied = RaisonSocialeCabinet();
  return e;
}

}  // namespace kel
