/*
 * Turns what recognition read from a document into proposals for the entry form: journal, date,
 * side of each amount, and base or VAT accounts. Every function stands alone, and what they share
 * is the dossier's accounting database, queried afresh at each call, so nothing is cached between
 * two documents. The date text "0" stands for an unread date throughout. The account proposals
 * chain up: the entry code from AvantDerniereEcritureTiers feeds CompteContrepartieHabituel, while
 * ProposerCompteHT tries its sources from the most specific to the most general and also updates
 * the caller's usage counter.
 */
#include "entries/forms/ReconnaissanceSaisie.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "platformlink/U_FactPaniere.h"
#include "vat/InformationsTVA.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// Account and journal codes reach the SQL text through this literal builder, so a new query must
// use it for each text value it splices in.
std::string Lit(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

std::unique_ptr<TKELQuery> Ouvrir(const std::string& Sql) {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", Sql, false);
  q->Open();
  return q;
}

bool Commence(const std::string& Texte, const char* Debut) { return Texte.rfind(Debut, 0) == 0; }

// Gives the date at which VAT rates are read. Text that is "0" or does not parse falls back on
// today, with floor dropping the time of day.
TDateTime DateDocument(const std::string& DateTexte) {
  TDateTime d = 0;
  return DateTexte != "0" && TryStrToDate(DateTexte, d) ? d : std::floor(Now());
}

// An account of the chart that may be keyed, with its VAT code.
bool CompteOuvert(const std::string& Compte, std::string* CodeTVA = nullptr) {
  // An unknown account, an empty code and an account barred from entry all give false, and CodeTVA
  // is then left untouched. Callers may read the code only after a true result.
  if (Compte.empty()) return false;
  auto q = Ouvrir("SELECT CPT_INTERDIT_SAISIE, TVA_CODE FROM COMPTE WHERE CPT_CODE = " + Lit(Compte));
  if (q->IsEmpty() || q->FieldByName("CPT_INTERDIT_SAISIE").AsBoolean()) return false;
  if (CodeTVA) *CodeTVA = Trim(q->FieldByName("TVA_CODE").AsString());
  return true;
}

}  // namespace

void LireInfosDocumentRoxa(TInfosDocumentRoxa& Infos) {
  Infos.Commentaire.clear();
  Infos.NomFichier.clear();
  for (const auto& [nom, valeur] : ValeursFichierINFO()) {
    if (nom == "COMMENTAIRE") {
      Infos.Commentaire = Trim(valeur);
    } else if (nom == "NOM FICHIER") {
      Infos.NomFichier = valeur;
    } else if (nom == "TYPE_DOC") {
      // The Type numbers are also journal natures: JournalPourTypeDocument compares them directly
      // with JNL_NATURE, so both must stay on the same scale.
      static const struct {
        const char* Code;
        int32_t Type;
        const char* Libelle;
      } Types[] = {{"HA", 1, "\"facture d'achat\""}, {"VE", 2, "\"facture de vente\""}, {"OD", 4, "\"facture d' OD\""}};
      for (const auto& t : Types)
        if (Trim(valeur) == t.Code) {
          Infos.TypeDoc = t.Type;
          Infos.LibTypeDoc = t.Libelle;
        }
    }
  }
}

std::string JournalPourTypeDocument(int32_t TypeDoc) {
  // Year times 100 plus month ranks periods in time order: March 2024 gives 202403 and comes
  // before December 2023, 202312.
  auto q = Ouvrir(Format("SELECT TOP 1 JNL_CODE FROM JOURNAL WHERE JNL_NATURE = %d AND (JNL_TYPE = \"P\") ORDER BY "
                         "((JNL_DER_ANNEE * 100) + JNL_DER_MOIS) DESC",
                         TypeDoc));
  return q->IsEmpty() ? std::string() : q->FieldByName("JNL_CODE").AsString();
}

std::string QuestionNatureDocument(const std::string& LibTypeDoc, int32_t NatureJournal) {
  static const char* const Natures[] = {"Report à nouveau", "Achat", "Vente", "Trésorerie", "OD", "OD de situation"};
  // A nature outside 0 to 5 shows as an empty name instead of reading past the table.
  const std::string nature = NatureJournal >= 0 && NatureJournal <= 5 ? Natures[NatureJournal] : "";
  return "ATTENTION : Vous allez saisir une " + LibTypeDoc + " sur un journal de type \"" + nature + "\"\r\n" +
         "Etes-vous sûr de vouloir continuer ?";
}

std::string ErreurReconnaissance(const std::string& DateTexte, const std::string& Piece) {
  const bool date = DateTexte == "0", piece = Piece.empty();
  if (date && piece) return "Date et Pièce non reconnues";
  if (piece) return "Pièce non reconnue";
  if (date) return "Date non reconnue";
  return {};
}

bool FactureSansTVA(const std::string& CompteTiers, const std::string& DateTexte) {
  // The dossier's regime is tested first because it settles the answer even when the entry has no
  // third party line yet.
  if (Trim(DataModuleBDDCommun().EnregDossier().DOS_REG) == "NI") return true;
  if (CompteTiers.empty()) return false;
  auto tiers = Ouvrir("SELECT CPT_INTRA_COMM, CPT_COMPTE_REF FROM COMPTE WHERE CPT_CODE = " + Lit(CompteTiers));
  if (tiers->IsEmpty()) return false;
  if (tiers->FieldByName("CPT_INTRA_COMM").AsBoolean()) return true;
  const std::string reference = Trim(tiers->FieldByName("CPT_COMPTE_REF").AsString());
  if (reference.empty()) return false;
  auto ref = Ouvrir("SELECT CPT_INTERDIT_SAISIE, CPT_INTRA_COMM, TVA_CODE FROM COMPTE WHERE CPT_CODE = " +
                    Lit(reference));
  // A reference account that is missing or barred from entry proves nothing about VAT, so the
  // invoice is then taken as carrying it.
  if (ref->IsEmpty() || ref->FieldByName("CPT_INTERDIT_SAISIE").AsBoolean()) return false;
  if (ref->FieldByName("CPT_INTRA_COMM").AsBoolean()) return true;
  const std::string code = Trim(ref->FieldByName("TVA_CODE").AsString());
  Currency taux;
  // The rate must be found as well as equal to zero; a code without a readable rate at that date
  // does not count as VAT-free.
  return !code.empty() && LireTauxTVA(code, taux, DateDocument(DateTexte)) && taux == Currency();
}

bool MontantReconnuAuDebit(int32_t Genre, int32_t NatureJournal, bool Avoir) {
  // The total goes on the third party's side, the base and the VAT on the other one.
  const bool total = Genre == 0;
  // On a purchase journal an ordinary invoice puts the total on the credit and the base and VAT on
  // the debit; a credit note swaps them. All other natures follow the sales pattern, total on the
  // debit.
  if (NatureJournal == 1) return total ? Avoir : !Avoir;
  return total ? !Avoir : Avoir;
}

TDateTime DateDocumentProposee(const std::string& Journal, const std::string& DateTexte, int32_t MoisChoisi,
                               int32_t AnneeChoisie) {
  // Asks the entry engine whether it accepts the date on this journal. The code eeSupN is
  // tolerated only when SuivantAdmis is set.
  const auto prise = [&Journal](TDateTime Date, bool SuivantAdmis) {
    const TErreurEcriture e = ControlerDateEcritureTexte(FormatDateTime("dd/mm/yyyy", Date), Journal);
    return e == eeOk || (SuivantAdmis && e == eeSupN);
  };
  TDateTime d = 0;
  if (TryStrToDate(DateTexte, d) && prise(d, true)) return d;
  // A month picked by the user is returned without asking the engine, so the caller may get a date
  // that it refuses.
  if (MoisChoisi > 0 && AnneeChoisie > 0 && TryEncodeDate(AnneeChoisie, MoisChoisi, 1, d)) return d;
  const TDateTime blocage = DateBlocageJournal(Journal);
  if (blocage > 0 && prise(blocage, true)) return blocage;
  auto q = Ouvrir("SELECT JNL_DER_ANNEE, JNL_DER_MOIS FROM JOURNAL WHERE JNL_CODE = " + Lit(Journal));
  // The month must be above 0 before a date is built from it. Unlike the other candidates, this
  // one is refused when the engine answers eeSupN.
  if (!q->IsEmpty() && q->FieldByName("JNL_DER_MOIS").AsInteger() > 0 &&
      TryEncodeDate(q->FieldByName("JNL_DER_ANNEE").AsInteger(), q->FieldByName("JNL_DER_MOIS").AsInteger(), 1, d) &&
      prise(d, false))
    return d;
  const TDateTime aujourdhui = std::floor(Now());
  return prise(aujourdhui, true) ? aujourdhui : DebutExercice();
}

TDateTime DateDansExercice(TDateTime Date, const std::string& Journal) {
  if (Date >= DebutExercice()) return Date;
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  int annee = 0;
  auto q = Ouvrir("SELECT JNL_DER_ANNEE FROM JOURNAL WHERE JNL_CODE = " + Lit(Journal));
  if (!q->IsEmpty()) annee = q->FieldByName("JNL_DER_ANNEE").AsInteger();
  if (annee <= 0) {
    int mm = 0, jj = 0;
    DecodeDate(Now(), annee, mm, jj);
  }
  TDateTime d = 0;
  // Day and month come from a real date, so only 29 February can fail here: 29/02/2024 moved to
  // 2025 becomes 28/02/2025.
  if (!TryEncodeDate(annee, m, j, d)) TryEncodeDate(annee, m, j - 1, d);
  return d;
}

int32_t AvantDerniereEcritureTiers(const std::string& Journal, const std::string& Compte) {
  // DISTINCT matters: an entry with two lines on the account would otherwise fill the first two
  // rows, and the second row would be the newest entry again.
  auto q = Ouvrir("SELECT DISTINCT ECRITURE.ECR_CODE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                  "LIGNE_ECRITURE.ECR_CODE WHERE ECRITURE.JNL_CODE = " +
                  Lit(Journal) + " AND LIGNE_ECRITURE.CPT_CODE = " + Lit(Compte) +
                  " ORDER BY ECRITURE.ECR_CODE DESC");
  if (q->Eof()) return -1;
  q->Next();
  return q->Eof() ? -1 : q->FieldByName("ECR_CODE").AsInteger();
}

std::string CompteContrepartieHabituel(int32_t EcrCode, int32_t Genre, const std::string& CompteTiers) {
  if (EcrCode == -1 || (Genre != 1 && Genre != 2)) return {};
  const bool client = Commence(CompteTiers, "C");
  // Lines are read in entry order, so when several accounts fit, the one with the lowest LE_ORDRE
  // wins.
  auto q = Ouvrir(Format("SELECT * FROM LIGNE_ECRITURE WHERE (ECR_CODE = %d) ORDER BY LE_ORDRE ASC", EcrCode));
  for (; !q->Eof(); q->Next()) {
    const std::string c = q->FieldByName("CPT_CODE").AsString();
    const bool convient = Genre == 1 ? (client ? Commence(c, "7") : Commence(c, "6") || Commence(c, "20") || Commence(c, "21"))
                                     : (client ? Commence(c, "4457") || Commence(c, "4452") : Commence(c, "4456"));
    if (convient) return c;
  }
  return {};
}

std::string ProposerCompteHT(const std::string& DateTexte, Currency Taux, bool Achat, const std::string& CompteTiers,
                             TGestionCompteurHT* Compteur) {
  const TDateTime date = DateDocument(DateTexte);
  const std::string classe = Achat ? "6" : "7";
  std::vector<std::string> codes;
  // Collects each VAT code whose rate at the document's date equals Taux. Several codes can share
  // one rate, and all later steps accept any of them; with no code at that rate, nothing is
  // proposed.
  for (auto q = Ouvrir("SELECT TVA_CODE FROM TVA"); !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("TVA_CODE").AsString();
    Currency t;
    if (LireTauxTVA(code, t, date) && t == Taux && std::find(codes.begin(), codes.end(), code) == codes.end())
      codes.push_back(code);
  }
  const auto codeRetenu = [&codes](const std::string& Code) {
    return std::find(codes.begin(), codes.end(), Code) != codes.end();
  };
  std::string compte;
  // 1. The third party's reference account.
  const bool tiers = !CompteTiers.empty() &&
                     !KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "COMPTE", "CPT_CODE", CompteTiers, "CPT_CODE").empty();
  if (tiers) {
    const std::string reference =
        Trim(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "COMPTE", "CPT_CODE", CompteTiers, "CPT_COMPTE_REF"));
    std::string code;
    if (CompteOuvert(reference, &code) && codeRetenu(code)) compte = reference;
  }
  // Counters are used only for a third party that exists in the chart, so an unknown code never
  // loads or increments them.
  const bool compteurs = Compteur != nullptr && GestionMultiHTActive() && tiers;
  // 2. The accounts counted for the third party: the first fitting one ends the proposal, uncounted.
  if (compte.empty() && compteurs && !codes.empty()) {
    // Reloads only when the counter is idle or holds another third party.
    if (!Compteur->Actif() || Compteur->CptCode() != CompteTiers) Compteur->Charger(CompteTiers);
    for (Compteur->First(); !Compteur->Eof(); Compteur->AllerAuSuivant()) {
      std::string code;
      const std::string c = Compteur->AchCptCode();
      if (CompteOuvert(c, &code) && codeRetenu(code)) return c;
    }
  }
  if (compte.empty() && !codes.empty()) {
    // The same code list is written twice: qualified for the join, where TVA and LIGNE_ECRITURE
    // both carry TVA_CODE, and bare for the query on COMPTE alone.
    std::string condition, conditionCompte;
    for (size_t i = 0; i < codes.size(); ++i) {
      condition += Format(i == 0 ? " LIGNE_ECRITURE.TVA_CODE = %s " : " OR LIGNE_ECRITURE.TVA_CODE = %s ", Lit(codes[i]));
      conditionCompte += Format(i == 0 ? " TVA_CODE = %s " : " OR TVA_CODE = %s ", Lit(codes[i]));
    }
    // 3. The account of the class most used with those codes.
    auto q = Ouvrir(Format("SELECT TOP 1 LIGNE_ECRITURE.CPT_CODE FROM (TVA INNER JOIN LIGNE_ECRITURE ON TVA.TVA_CODE = "
                           "LIGNE_ECRITURE.TVA_CODE) LEFT JOIN COMPTE ON LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE WHERE "
                           "(%s) AND LIGNE_ECRITURE.CPT_CODE LIKE %s AND CPT_INTERDIT_SAISIE = FALSE GROUP BY "
                           "LIGNE_ECRITURE.CPT_CODE ORDER BY COUNT(*) DESC",
                           condition, Lit(classe + "*")));
    if (!q->IsEmpty()) compte = q->FieldByName("CPT_CODE").AsString();
    // 4. The first account of the class carrying one of them.
    if (compte.empty()) {
      auto c = Ouvrir(Format("SELECT CPT_CODE FROM COMPTE WHERE (%s) AND CPT_CODE LIKE %s AND CPT_INTERDIT_SAISIE = "
                             "FALSE ORDER BY CPT_CODE",
                             conditionCompte, Lit(classe + "*")));
      if (!c->IsEmpty()) compte = c->FieldByName("CPT_CODE").AsString();
    }
  }
  // The counter is checked again because step 2 is skipped when the reference account fits, which
  // can leave it on another third party. Counting then would credit the wrong one.
  if (compteurs && Compteur->Actif() && Compteur->CptCode() == CompteTiers && !compte.empty())
    Compteur->Incrementer(compte);
  return compte;
}

}  // namespace kel
