// The trial balance selection's rules (see SelectionBalance.h).
#include "accounting/balances/SelectionBalance.h"

#include <memory>

#include "accounting/balances/OutilsBalances.h"
#include "data/KELBdd.h"
#include "foundation/Conversions.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {
// Checks the dates and rights entered for a balance, derives the two comparison periods and
// expands the account selection into a list of codes. Each check returns true to go on; a refusal
// shows its warning through this one helper and returns false, so a caller only has to stop. A
// date of 0 stands for one not entered.
bool Refuser(const std::string& Message) {
  KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul);
  return false;
}
}  // namespace

bool VerifierOrdreDatesBalance(TDateTime Debut, TDateTime Fin) {
  // Equal dates pass, which allows a period of one day.
  if (Debut != 0 && Fin != 0 && Debut > Fin) return Refuser("Date inversée !");
  return true;
}

bool VerifierFinBalance(TDateTime Fin) {
  // The limit itself is accepted: a date exactly 36 months after the start of the exercise passes.
  if (Fin > KELDateHeure::DatePlusNMois(DebutExercice(), 36))
    return Refuser("La date de fin ne peut pas excéder N+3 !");
  return true;
}

bool ConstruirePeriodesBalance(TDateTime Debut, TDateTime Fin, bool ArreterAnterieures, TPeriodes& Periodes) {
  // Clearing first matters because some branches leave a comparison period unset, and a start of 0
  // is what marks it as absent.
  Periodes = TPeriodes{};
  Periodes[0] = {Debut, Fin};
  const TDateTime finMoinsUn = KELDateHeure::DatePlusNAnnee(Fin, -1), finMoinsDeux = KELDateHeure::DatePlusNAnnee(Fin, -2);
  // This case must come before the next one, which would also accept this start. The comparison
  // periods are then the whole of N and N-1, whatever ArreterAnterieures says.
  if (Debut == FinExercice() + 1) {
    Periodes[1] = {DebutExercice(), FinExercice()};
    Periodes[2] = {DebutExerciceNMoins(1), FinExerciceNMoins(1)};
    return true;
  }
  if (Debut >= DebutExercice()) {
    Periodes[1] = {DebutExerciceNMoins(1), ArreterAnterieures ? finMoinsUn : FinExerciceNMoins(1)};
    Periodes[2] = {DebutExerciceNMoins(2), ArreterAnterieures ? finMoinsDeux : FinExerciceNMoins(2)};
    return true;
  }
  for (int32_t i = 1; i <= 9; ++i) {
    const TDateTime deb = DebutExerciceNMoins(i), fin = FinExerciceNMoins(i);
    // The period must lie entirely within one past exercise, so one straddling two is refused. A
    // start of 0 means the exercise is skipped.
    if (deb == 0 || deb > Debut || fin < Fin) continue;
    // No exercise before N-9 is requested. A period in N-3 is compared with N-4 and N-5, one in
    // N-8 only with N-9, and one in N-9 with nothing.
    if (i < 9) Periodes[1] = {DebutExerciceNMoins(i + 1), ArreterAnterieures ? finMoinsUn : FinExerciceNMoins(i + 1)};
    if (i < 8) Periodes[2] = {DebutExerciceNMoins(i + 2), ArreterAnterieures ? finMoinsDeux : FinExerciceNMoins(i + 2)};
    return true;
  }
  Periodes = TPeriodes{};
  return Refuser("La période saisie est en dehors des dates d'exercice !");
}

bool VerifierDroitBalance(bool DroitCPCC, TTypeEditionBalance Type, bool Generaux, bool Analytique) {
  if (DroitCPCC) return true;
  // Without the right, only the balance by account passes, and only with neither general nor
  // analytical accounts requested.
  if (Type == tebCompte && !Generaux && !Analytique) return true;
  return Refuser(
      "Vous ne disposez pas de la fonction pour éditer avec ces paramètres, veuillez contacter votre administrateur !");
}

TStringList ListeComptesBalance(const TCategorieSelectionBalance& Clients, const TCategorieSelectionBalance& Fournisseurs,
                                const TCategorieSelectionBalance& Generaux) {
  TStringList liste{""};
  std::unique_ptr<TKELQuery> comptes;
  for (const TCategorieSelectionBalance* c : {&Clients, &Fournisseurs, &Generaux}) {
    if (!c->Cochee) continue;
    if (c->Liste) {
      size_t debut = 0;
      while (debut <= c->ListeChoisie.size()) {
        // A missing separator is taken as the end of the text. "401A; 401B;" gives 401A and 401B:
        // blanks are trimmed and the empty last piece is dropped.
        const size_t fin = std::min(c->ListeChoisie.find(';', debut), c->ListeChoisie.size());
        const std::string code = Trim(c->ListeChoisie.substr(debut, fin - debut));
        if (!code.empty()) liste.push_back(code);
        debut = fin + 1;
      }
      continue;
    }
    // A range needs both bounds; with one missing, the category adds no account.
    if (c->Deb.empty() || c->Fin.empty()) continue;
    const KELValSQL& sql = KELValSQLJet::Instance();
    // Both bounds are included, and a NULL CPT_COL counts as false. Codes are sorted within a
    // category only, and overlapping ranges leave duplicates in the list.
    comptes = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM COMPTE WHERE (CPT_COL = FALSE OR CPT_COL IS NULL) "
                                                  "AND CPT_CODE >= " + sql.Texte(c->Deb) + " AND CPT_CODE <= " +
                                                      sql.Texte(c->Fin) + " ORDER BY CPT_CODE");
    for (comptes->First(); !comptes->Eof(); comptes->Next()) liste.push_back(balances::Texte(*comptes, "CPT_CODE"));
  }
  return liste;
}

}  // namespace kel
