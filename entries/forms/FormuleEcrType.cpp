/*
 * Turns the formula of a standard-entry line into an amount and picks the side it goes on.
 * MontantFormuleEcrType gives the text to the evaluator, which calls back
 * ValeurElementFormuleEcrType for the elements it cannot convert. Those are answered from the
 * caller's context, or by a sum over LIGNE_ECRITURE for an account range. An element that cannot
 * be resolved raises EGestion rather than counting as zero.
 */
#include "entries/forms/FormuleEcrType.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/evaluator/TEvaluateur.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// The bounds are compared as text, not as numbers: from "60" to "62", account 601 is counted but
// 621 is not, since it sorts after "62".
double SommeComptes(const std::string& Base, const std::string& Debut, const std::string& Fin) {
  // The bounds come from a user's formula: bound, never spliced into the statement.
  std::unique_ptr<TKELQuery> q(KELBdd::CreerRequete(
      Base, "SELECT SUM(LE_DEB_PIV - LE_CRE_PIV) AS SOMME FROM LIGNE_ECRITURE WHERE CPT_CODE >= :Debut AND CPT_CODE <= :Fin",
      false));
  q->ParamByName("Debut").SetAsString(Debut);
  q->ParamByName("Fin").SetAsString(Fin);
  q->Open();
  // No line in the range: the sum is null.
  return q->Eof() || q->FieldByName("SOMME").IsNull() ? 0.0 : q->FieldByName("SOMME").AsFloat();
}

}  // namespace

double ValeurElementFormuleEcrType(const std::string& Element, const TContexteFormuleEcrType& Contexte) {
  const std::string e = UpperCase(Trim(Element));
  const auto incorrect = [&] {
    return EGestion(Format("Elément incorrect dans une formule de l'écriture type (%s) !", Element));
  };
  if (e == "SOLDE") {
    const Currency s = Contexte.Solde;
    // A balance of -150 gives 150 here, while SOLDE_DC keeps the sign and gives -150.
    return (s < Currency() ? Currency() - s : s).EnDouble();
  }
  if (e == "SOLDE_DC") return Contexte.Solde.EnDouble();
  if (e == "TAUX_TVA") return Contexte.TauxTVA;
  const std::string numero = "N°";
  if (e.rfind(numero, 0) == 0) {
    int32_t n = 0;
    Currency montant;
    // Tested in this order, so the callback is called only when it is set and with a number of at
    // least 1.
    if (!TryStrToInt(e.substr(numero.size()), n) || n < 1 || !Contexte.MontantLigne ||
        !Contexte.MontantLigne(n, montant))
      throw incorrect();
    return montant.EnDouble();
  }
  if (e.size() > 3 && e.rfind("F[", 0) == 0 && e.back() == ']') {
    const std::string bornes = Trim(e.substr(2, e.size() - 3));
    const size_t deuxPoints = bornes.find(':');
    std::string debut = Trim(bornes.substr(0, deuxPoints));
    std::string fin = deuxPoints == std::string::npos ? debut : Trim(bornes.substr(deuxPoints + 1));
    const auto sansPoints = [](std::string b) {
      const size_t p = b.find("...");
      return p == std::string::npos ? b : b.substr(0, p);
    };
    debut = sansPoints(debut);
    // "F[60...]" sums from "60" to "60zzzzzzzzzzzz", which takes in each account starting with 60.
    // The z's are added after the upper-casing, so they stay lower case.
    if (fin.find("...") != std::string::npos) fin = sansPoints(fin) + "zzzzzzzzzzzz";
    // Refuses "F[...]", "F[:62]" and "F[60:]", where one bound would be empty.
    if (debut.empty() || fin.empty()) throw incorrect();
    return SommeComptes(Contexte.Base, debut, fin);
  }
  throw incorrect();
}

Currency MontantFormuleEcrType(const std::string& Formule, const TContexteFormuleEcrType& Contexte) {
  std::string formule = Formule;
  while (!formule.empty() && formule.back() == '\0') formule.pop_back();
  if (Trim(formule).empty()) return Currency();
  TEvaluateur evaluateur;
  evaluateur.SetFormule(formule);
  // Capturing the context by reference holds because the evaluator is local and ends before the
  // caller's context does.
  evaluateur.SurErreurConversion = [&Contexte](const std::string& Element) {
    return ValeurElementFormuleEcrType(Element, Contexte);
  };
  // Only the final result is rounded, not the elements.
  return KELFormater::ArrondiMonnetaire(evaluateur.Calculer());
}

bool LigneEcrTypeAuCredit(const std::string& Colonne, Currency Solde) {
  const std::string c = Trim(Colonne);
  // A debit surplus is balanced by a credit, so "A" with a balance of 200 gives credit; a zero
  // balance gives debit.
  return c == "C" || (c != "D" && Solde > Currency());
}

}  // namespace kel
