/*
 * Finds the accounting entries booked after the revision date, loads their lines and checks a line
 * typed by hand. ChercherEcrituresFacture turns the window's criteria into one or two calls of
 * ChercherEcrituresAssistant, which add entry codes to a shared list; LignesEcrituresTrouvees then
 * reads the full entries behind those codes. ControlerCriteresFacture is meant to run first, since
 * the search does not check its criteria again. Entries, journals and VAT rates come from
 * DB_D_COMPTA, while the entries already used by the assistant's lines come from DB_D_REVISION.
 * Nothing is kept between calls.
 */
#include "yearend/invoices/RechercheFactureAvoir.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

namespace {

const KELValSQL& LitRech() { return KELValSQLJet::Instance(); }

// "WHERE" for the first part of the condition, "AND" for the others.
void AjouterPartie(std::string& Condition, const std::string& Partie) {
  // Each part must arrive in its own parentheses, because the parts are only joined with AND: a
  // bare OR would let lines escape the other criteria. The trailing space separates the next AND,
  // as in "WHERE (JNL_NATURE = 1) AND (...) ".
  Condition += (Condition.empty() ? "WHERE " : "AND ") + Partie + " ";
}

// The date goes into the SQL as three integers, so no regional date format comes into play:
// 31/12/2023 gives DATESERIAL(2023,12,31).
std::string DateSerial(TDateTime D) {
  int a, m, j;
  DecodeDate(D, a, m, j);
  return Format("DATESERIAL(%d,%d,%d)", a, m, j);
}

}  // namespace

// All active criteria end up in one WHERE over the joined lines, so a single line must meet them
// together: an account matched on one line and an amount on another do not select the entry.
// DISTINCT brings the matching lines back to one code per entry.
bool ChercherEcrituresAssistant(std::vector<int32_t>& Liste, const std::vector<int32_t>& Exclure, bool FiltreJournal,
                                int32_t NatureJournal, const std::string& Journal, bool FiltreCompte,
                                const std::string& CompteDebut, const std::string& CompteFin, bool FiltreDate,
                                TDateTime DateDebut, TDateTime DateFin, bool FiltreValeur, Currency ValMini, Currency ValMaxi) {
  std::string cond;
  if (FiltreJournal)
    AjouterPartie(cond, NatureJournal < 0 ? Format("(JOURNAL.JNL_CODE = %s)", LitRech().Texte(Journal))
                                          : Format("(JNL_NATURE = %d)", NatureJournal));
  // With either bound empty the accounts are not filtered at all, so a half-filled range widens
  // the search instead of finding nothing.
  if (FiltreCompte && !CompteDebut.empty() && !CompteFin.empty())
    AjouterPartie(cond, Format("((CPT_CODE >= %s) AND (CPT_CODE <= %s))", LitRech().Texte(CompteDebut), LitRech().Texte(CompteFin)));
  if (FiltreDate && DateDebut > 0) {
    // An entry stores year and month and its line the day, so the date compared is rebuilt from
    // both tables for each line.
    const std::string jour = "DATESERIAL(ECR_ANNEE,ECR_MOIS,LE_JOUR)";
    if (DateFin > 0)
      AjouterPartie(cond, Format("((%s >= %s) and (%s <= %s))", jour, DateSerial(DateDebut), jour, DateSerial(DateFin)));
    else
      AjouterPartie(cond, Format("(%s >= %s)", jour, DateSerial(DateDebut)));
  }
  if (FiltreValeur) {
    const std::string mini = KELValSQL::Monnaie(ValMini), maxi = KELValSQL::Monnaie(ValMaxi);
    // The outer parentheses keep the OR inside this criterion. With bounds 100 and 200, a line of
    // debit 150 and credit 0 matches by its debit; both bounds are included.
    AjouterPartie(cond, Format("((LE_DEB_ORG BETWEEN %s AND %s) OR (LE_CRE_ORG BETWEEN %s AND %s))", mini, maxi, mini, maxi));
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT DISTINCT ECRITURE.ECR_CODE FROM JOURNAL INNER JOIN (ECRITURE INNER JOIN LIGNE_ECRITURE ON "
                     "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE " +
                         cond);
  for (; !q->Eof(); q->Next()) {
    const int32_t code = q->FieldByName("ECR_CODE").AsInteger();
    // Checking Liste as well as Exclure lets several calls fill the same list without duplicates,
    // which the two third-party searches of ChercherEcrituresFacture depend on.
    if (std::find(Liste.begin(), Liste.end(), code) == Liste.end() &&
        std::find(Exclure.begin(), Exclure.end(), code) == Exclure.end())
      Liste.push_back(code);
  }
  std::sort(Liste.begin(), Liste.end());
  // Codes left by an earlier call count too, so true does not prove that this call found
  // something.
  return !Liste.empty();
}

// Champ is emptied first and set just before each throw, because the caller reads it while
// handling the exception. The checks stop at the first failure, in the order journal, dates,
// amounts.
void ControlerCriteresFacture(const TCriteresRechercheFacture& C, TDateTime DateRevision, std::string& Champ) {
  Champ.clear();
  if (!C.TousJournaux && Trim(C.Journal).empty()) {
    Champ = "Journal";
    throw EGestion("Saisie du journal non valide !");
  }
  if (C.ParDate) {
    if (C.DateDebut > C.DateFin) {
      Champ = "DateDebut";
      throw EGestion("La date de début est supérieure à la date de fin !");
    }
    if (C.DateDebut < DateRevision || C.DateFin < DateRevision) {
      Champ = C.DateDebut < DateRevision ? "DateDebut" : "DateFin";
      throw EGestion("Les dates doivent être supérieures à la date de situation !");
    }
  }
  // Equal bounds are accepted and search for one exact amount.
  if (C.ParValeur && C.ValMini > C.ValMaxi) {
    Champ = "ValMaxi";
    throw EGestion("La valeur maximum est inférieure à la valeur minimum !");
  }
}

std::vector<int32_t> ChercherEcrituresFacture(const TCriteresRechercheFacture& C, TDateTime DateRevision,
                                              const std::vector<int32_t>& Exclure) {
  std::vector<int32_t> liste;
  // A nature of -1 makes ChercherEcrituresAssistant compare the journal code instead of the
  // nature.
  const int32_t nature = C.TousJournaux ? C.NatureJournal : -1;
  // Dates are whole day numbers here, so adding 1 gives the day after the revision date; an end of
  // 0 leaves the period open.
  const TDateTime debut = C.ParDate ? C.DateDebut : DateRevision + 1, fin = C.ParDate ? C.DateFin : 0;
  const auto chercher = [&](const std::string& Deb, const std::string& Fin) {
    ChercherEcrituresAssistant(liste, Exclure, true, nature, C.Journal, true, Deb, Fin, true, debut, fin, C.ParValeur,
                               C.ValMini, C.ValMaxi);
  };
  if (C.ParComptes) {
    chercher(Trim(C.CompteDebut), Trim(C.CompteFin));
  } else {
    const bool achats = C.NatureJournal == 1;
    // Accounts are compared as text, and the run of z makes an upper bound above the usual codes
    // of that prefix: "F0012" lies between "F" and "Fzzzzzzzzzzzz". The second call adds the
    // accounts under 401 or 411 to the same list.
    chercher(achats ? "F" : "C", achats ? "Fzzzzzzzzzzzz" : "Czzzzzzzzzzzz");
    chercher(achats ? "401" : "411", achats ? "401zzzzzzzzzz" : "411zzzzzzzzzz");
  }
  return liste;
}

// The journal, account and amount criteria are not applied here, so a search may take fewer steps
// than this maximum.
int32_t NombreEcrituresApresRevision(TDateTime DateRevision) {
  int a, m, j;
  DecodeDate(DateRevision, a, m, j);
  return KELBdd::CompterNbEnregRequete(
      "DB_D_COMPTA", Format("SELECT Distinct(ECRITURE.ECR_CODE) FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                            "LIGNE_ECRITURE.ECR_CODE WHERE (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) > DATESERIAL(%d, %d, %d))",
                            a, m, j));
}

// Entries are read one query at a time, in the order of the codes given, and their lines by
// LE_ORDRE. The lines of an entry are therefore contiguous in the result, which the window needs
// to move from entry to entry.
std::vector<TLigneEcritureTrouvee> LignesEcrituresTrouvees(const std::vector<int32_t>& Ecritures, TAttente* Attente) {
  std::vector<TLigneEcritureTrouvee> lignes;
  for (const int32_t ecr : Ecritures) {
    if (Attente != nullptr) Attente->SetPosition(Attente->Position() + 1);
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        Format("SELECT LIGNE_ECRITURE.LE_CODE, ECRITURE.ECR_CODE, ECRITURE.JNL_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_PIECE, "
               "CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, ECR_MON, LE_ORDRE, ECR_GED FROM (ECRITURE INNER JOIN LIGNE_ECRITURE ON "
               "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) WHERE (ECRITURE.ECR_CODE = %d) ORDER BY LE_ORDRE",
               ecr));
    for (; !q->Eof(); q->Next()) {
      TLigneEcritureTrouvee l;
      l.LeCode = q->FieldByName("LE_CODE").AsInteger();
      l.EcrCode = ecr;
      l.Journal = Trim(q->FieldByName("JNL_CODE").AsString());
      // The result of TryEncodeDate is not tested: an impossible date raises nothing, and a date
      // of 0 is shown as a blank cell.
      TDateTime d = 0;
      TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                    q->FieldByName("LE_JOUR").AsInteger(), d);
      l.Date = d;
      l.Piece = Trim(q->FieldByName("LE_PIECE").AsString());
      l.Compte = Trim(q->FieldByName("CPT_CODE").AsString());
      l.Libelle = q->FieldByName("LE_LIB").AsString();
      l.Debit = q->FieldByName("LE_DEB_ORG").AsCurrency();
      l.Credit = q->FieldByName("LE_CRE_ORG").AsCurrency();
      const std::string m = Trim(q->FieldByName("ECR_MON").AsString());
      l.Monnaie = m.empty() ? 'E' : m[0];
      l.Ordre = q->FieldByName("LE_ORDRE").AsInteger();
      l.Ged = Trim(q->FieldByName("ECR_GED").AsString());
      lignes.push_back(std::move(l));
    }
  }
  return lignes;
}

std::vector<int32_t> EcrituresUtiliseesFacture(const std::string& Nature, bool AutreNature) {
  // The text comparison is chosen by AutreNature, then the filter on FAC_REV_NP1 keeps the lines
  // of the current mode. Manual lines have no source entry and are dropped by ECR_CODE > 0.
  const std::string cond = AjouterFiltreRevNP1(
      Format(AutreNature ? "(EA_CODE_NATURE <> %s)" : "(EA_CODE_NATURE = %s)", LitRech().Texte(Nature)), "FAC_REV_NP1", false);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT DISTINCT ECR_CODE FROM FAC_ECRITURE WHERE %s AND (ECR_CODE > 0)", cond));
  std::vector<int32_t> codes;
  for (; !q->Eof(); q->Next()) codes.push_back(q->FieldByName("ECR_CODE").AsInteger());
  return codes;
}

std::vector<std::pair<std::string, std::string>> JournauxDeNatureFacture(int32_t NatureJournal) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT JNL_CODE, JNL_LIB FROM JOURNAL WHERE JNL_NATURE=%d ORDER BY JNL_CODE", NatureJournal));
  std::vector<std::pair<std::string, std::string>> j;
  for (; !q->Eof(); q->Next()) j.emplace_back(Trim(q->FieldByName("JNL_CODE").AsString()), q->FieldByName("JNL_LIB").AsString());
  return j;
}

// ---- The line typed ---------------------------------------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> PointsLigneFacture(const TSaisieLigneFacture& S) {
  // Every point is tested, with no stop at the first failure, so the user sees all of them in one
  // warning; an empty result means the line is accepted.
  std::vector<std::pair<std::string, std::string>> p;
  if (Trim(S.CptHT).empty()) p.emplace_back("CptHT", "  - Le numero de compte de HT n'est pas valide.");
  if (Trim(S.CptTVA).empty()) p.emplace_back("CptTVA", "  - Le numéro de compte de TVA n'est pas valide.");
  if (Trim(S.CptTTC).empty()) p.emplace_back("CptTTC", "  - Le numéro de compte de TTC n'est pas valide.");
  if (Trim(S.Libelle).empty()) p.emplace_back("Libelle", "  - Le libellé doit être renseigné.");
  if (S.HT == Currency() && !S.AutoriserHTZero) p.emplace_back("HT", "  - La valeur HT ne peut pas être égale à 0.");
  if (S.Taux < Currency()) p.emplace_back("Taux", "  - Le taux de TVA ne peut pas être inférieur à 0.");
  // Compared in absolute value: a credit line carries both amounts negative.
  const Currency tva = S.TVA < Currency() ? -S.TVA : S.TVA, ht = S.HT < Currency() ? -S.HT : S.HT;
  // VAT equal to the HT amount passes, while HT 100 with VAT 120 fails. When a zero HT is allowed,
  // the VAT must be zero as well.
  if (tva > ht) p.emplace_back("HT", "  - Le taux de TVA ne peut pas être supérieur au montant hors taxe.");
  return p;
}

std::string MessagePointsLigneFacture(const std::vector<std::pair<std::string, std::string>>& Points) {
  std::string m = "Avant de valider veuillez vérifier le ou les points suivants :\r";
  // The "\n" put before the first point completes the "\r" that ends the heading.
  for (const auto& p : Points) m += "\n" + p.second;
  return m;
}

std::vector<std::pair<std::string, Currency>> CodesTVADuTaux(Currency Taux) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT TVA_CODE, TVA_TAUX FROM TVA WHERE TVA_TAUX = " + KELValSQL::Monnaie(Taux) + " ORDER BY TVA_CODE");
  std::vector<std::pair<std::string, Currency>> c;
  for (; !q->Eof(); q->Next()) c.emplace_back(Trim(q->FieldByName("TVA_CODE").AsString()), q->FieldByName("TVA_TAUX").AsCurrency());
  return c;
}

std::vector<TTauxTVAChoix> TauxTVAChoix(TDateTime Jour) {
  // A validity date of 0 or null stands for a rate without end; a dated rate is offered only while
  // its date is later than Jour.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT DISTINCT TVA_TAUX, TVA_LIB, TVA_CODE, TVA_DATE_VALIDITE FROM TVA WHERE ((TVA_DATE_VALIDITE = 0) "
                            "OR (TVA_DATE_VALIDITE IS NULL) OR (TVA_DATE_VALIDITE > %s)) ORDER BY TVA_TAUX, TVA_LIB",
                            DateSerial(Jour)));
  std::vector<TTauxTVAChoix> t;
  for (; !q->Eof(); q->Next()) {
    TTauxTVAChoix c;
    c.Code = Trim(q->FieldByName("TVA_CODE").AsString());
    c.Libelle = q->FieldByName("TVA_LIB").AsString();
    c.Taux = q->FieldByName("TVA_TAUX").AsCurrency();
    const TField& d = q->FieldByName("TVA_DATE_VALIDITE");
    // Null is brought to 0, so the chooser has one single value for "no end".
    c.DateValidite = d.IsNull() ? 0 : d.AsDateTime();
    t.push_back(std::move(c));
  }
  return t;
}

}  // namespace kel
