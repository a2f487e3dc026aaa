// The year-end release of the investment subsidies (see RepriseSubventions.h).
#include "assets/yearend/RepriseSubventions.h"

#include <cmath>

#include "accounting/Analytique.h"
#include "accounting/ValeursRevision.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/KELRelationsCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

constexpr const char* AliasRevision = "DB_D_REVISION";
// Entry reference shared by the preparation and the deletion; both find the generated entry by it,
// so it must stay the same in the two places.
constexpr const char* Reference = "ORI_RSUB";

// Adds up the plan rows of one subsidy from a year on; Apres chooses whether that year itself is
// left out. Gives 0 when no row matches.
Currency SommeEtalement(const std::string& Code, int32_t Annee, bool Apres) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasRevision,
      std::string("SELECT SUE_MONTANT FROM SUB_ETAL WHERE SUB_CODE = :CODE AND SUE_ANNEE ") + (Apres ? ">" : ">=") +
          " :AN",
      false);
  q->ParamByName("CODE").SetAsString(Code);
  q->ParamByName("AN").SetAsInteger(Annee);
  q->Open();
  Currency s;
  for (; !q->Eof(); q->Next()) s += q->FieldByName("SUE_MONTANT").AsCurrency();
  return s;
}

// Tells whether the plan still has a row after Annee, that is, whether Annee is not yet the last
// release year.
bool ExisteEtalementApres(const std::string& Code, int32_t Annee) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasRevision, "SELECT SUE_ANNEE FROM SUB_ETAL WHERE SUB_CODE = :CODE AND SUE_ANNEE > :AN", false);
  q->ParamByName("CODE").SetAsString(Code);
  q->ParamByName("AN").SetAsInteger(Annee);
  q->Open();
  return !q->Eof();
}

}  // namespace

// The comparison is strict, so a revision on the closing day stays in the current exercise. For an
// exercise from 01/01/2023 to 31/12/2023, a revision at 31/03/2024 gives 01/01/2024 to 31/12/2024.
TPeriodeReprise PeriodeReprise() {
  if (FinExercice() < DateRevision()) return {IncMonth(DebutExercice(), 12), IncMonth(FinExercice(), 12)};
  return {DebutExercice(), FinExercice()};
}

std::vector<std::string> SubventionsListees() {
  // This flag governs both the WHERE clause and the binding of :FIN below; the two must stay
  // together, since the parameter exists only in the filtered text. A subsidy with a null end date
  // fails the SQL comparison and is absent from the filtered list.
  const bool apres = DateRevision() > FinExercice();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasRevision,
      std::string("SELECT SUB_CODE FROM SUB_EQUIP") + (apres ? " WHERE SUB_DATE_FIN_REPRISE > :FIN" : "") +
          " ORDER BY SUB_CODE",
      false);
  if (apres) q->ParamByName("FIN").SetAsDateTime(FinExercice());
  q->Open();
  std::vector<std::string> codes;
  for (; !q->Eof(); q->Next()) codes.push_back(q->FieldByName("SUB_CODE").AsString());
  return codes;
}

// Works in two passes: the plan rows of the year are first read into memory, then each one is
// turned into entry lines in G. The generator must be fresh, as lines are added to it and nothing
// here clears it.
int PreparerRepriseSubventions(TGenererEcritureAssistant& G, TAttente* Attente) {
  if (Attente) Attente->SetTexte("Chargement des données...");
  const TPeriodeReprise periode = PeriodeReprise();
  int an = 0, mois = 0, jour = 0;
  DecodeDate(periode.Fin, an, mois, jour);
  // The plan year is the year in which the period ends: a period from 01/07/2023 to 30/06/2024
  // takes the 2024 rows.
  const int32_t annee = an;
  G.SousTitre = "Subvention d'équipement";
  if (GestionAnalytiqueActive()) G.SetGererAnalytique(true);
  // Gives the generator the entry already carrying the reference, so that generating again
  // replaces it instead of adding a second one. The search answers with a negative number when
  // there is none.
  G.NumeroEcritureEuro = ChercherEcritureParReference(Reference, false);

  struct TReprise {
    std::string Code, CptSubvention, CptCapitaux, CptProduit, N1, N2, N3, CrCode, ImNum;
    Currency Montant, SubMontant;
    TDateTime Fin = 0, Debut = 0;
    double Duree = 0;
  };
  // Reading all rows first gives the step count for the wait window before any line is written.
  std::vector<TReprise> reprises;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasRevision,
        "SELECT SUB_EQUIP.SUB_CODE, SUB_ETAL.SUE_MONTANT, SUB_EQUIP.CPT_SUBVENTION, SUB_EQUIP.CPT_CAPITAUX, "
        "SUB_EQUIP.CPT_PRODUIT, SUB_EQUIP.SUB_MONTANT, SUB_EQUIP.SUB_DATE_FIN_REPRISE, SUB_EQUIP.SUB_DATE_DEB_REPRISE, "
        "SUB_EQUIP.SUB_DUREE, SUB_EQUIP.SEC_N1, SUB_EQUIP.SEC_N2, SUB_EQUIP.SEC_N3, SUB_EQUIP.CR_CODE, SUB_EQUIP.IM_NUM "
        "FROM SUB_ETAL INNER JOIN SUB_EQUIP ON SUB_ETAL.SUB_CODE = SUB_EQUIP.SUB_CODE WHERE SUB_ETAL.SUE_ANNEE = :AN "
        "ORDER BY SUB_EQUIP.SUB_CODE",
        false);
    q->ParamByName("AN").SetAsInteger(annee);
    q->Open();
    for (; !q->Eof(); q->Next()) {
      TReprise r;
      r.Code = q->FieldByName("SUB_CODE").AsString();
      r.Montant = q->FieldByName("SUE_MONTANT").AsCurrency();
      r.CptSubvention = q->FieldByName("CPT_SUBVENTION").AsString();
      r.CptCapitaux = q->FieldByName("CPT_CAPITAUX").AsString();
      r.CptProduit = q->FieldByName("CPT_PRODUIT").AsString();
      r.SubMontant = q->FieldByName("SUB_MONTANT").AsCurrency();
      // A null date becomes 0 and the time of day is cut off, so the comparisons below work on
      // whole days. With an end date of 0 the subsidy falls before the period's start and is
      // skipped.
      r.Fin = q->FieldByName("SUB_DATE_FIN_REPRISE").IsNull() ? 0 : std::floor(q->FieldByName("SUB_DATE_FIN_REPRISE").AsDateTime());
      r.Debut = q->FieldByName("SUB_DATE_DEB_REPRISE").IsNull() ? 0 : std::floor(q->FieldByName("SUB_DATE_DEB_REPRISE").AsDateTime());
      r.Duree = q->FieldByName("SUB_DUREE").AsFloat();
      r.N1 = q->FieldByName("SEC_N1").AsString();
      r.N2 = q->FieldByName("SEC_N2").AsString();
      r.N3 = q->FieldByName("SEC_N3").AsString();
      r.CrCode = q->FieldByName("CR_CODE").AsString();
      r.ImNum = q->FieldByName("IM_NUM").AsString();
      reprises.push_back(std::move(r));
    }
  }
  const TDateTime revision = std::floor(DateRevision());
  int ra = 0, rm = 0, rj = 0;
  DecodeDate(revision, ra, rm, rj);
  // The entry takes the year and month of the revision date; the day, rj, goes on each line
  // written by ecrire.
  G.InitEcriture(ra, rm, MonnaieDossier(), JournalRevision(), false, Reference);
  const int32_t ecoule = NbJoursEntre(revision, periode.Debut);
  const int32_t exercice = NbJoursEntre(FinExercice(), DebutExercice());
  int lignes = 0;
  // Writes one balanced pair, M on the debit account and then the same M on the credit account. An
  // account kept in analytics also gets its section split straight after its own line, with the
  // same side and amount. The count covers account lines, not analytic ones, so each call adds 2.
  auto ecrire = [&](const TReprise& r, const std::string& Libelle, const std::string& Debit, const std::string& Credit,
                    Currency M) {
    for (const auto& [compte, debit] : {std::pair{Debit, true}, std::pair{Credit, false}}) {
      G.AjouterLigne(rj, "", "", Libelle, debit ? M : Currency(), debit ? Currency() : M, compte, "", false, "", 0, "",
                     false, "", 0, -1);
      if (CompteAnalytique(compte)) G.AjouterAnalytique(r.N1, r.N2, r.N3, debit ? M : Currency(), debit ? Currency() : M, r.CrCode);
      ++lignes;
    }
  };
  if (Attente) {
    Attente->SetValeurMax(static_cast<int>(reprises.size()));
    Attente->SetPosition(0);
  }
  for (const TReprise& r : reprises) {
    const auto avancer = [Attente] {
      if (Attente) Attente->SetPosition(Attente->Position() + 1);
    };
    // Share of the yearly amount for the days elapsed at the revision date: 90 days out of 360 on
    // a yearly 1,200 give 300. A zero-length exercise gives 0 rather than a division by zero.
    Currency m = exercice == 0 ? Currency()
                               : KELFormater::ArrondiMonnetaire(static_cast<double>(ecoule) / exercice * r.Montant.EnDouble());
    std::unique_ptr<TKELQuery> immo =
        KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_QTE FROM IMMOBILISATIONS WHERE IM_NUM = :NUM", false);
    immo->ParamByName("NUM").SetAsString(r.ImNum);
    immo->Open();
    // Nothing is released when the linked asset is not found, when the release ended before the
    // period began, or when the asset's quantity is zero or less. The progress still moves on, so
    // the wait window reaches its maximum.
    if (immo->Eof() || r.Fin < periode.Debut || immo->FieldByName("IM_QTE").AsFloat() <= 0) {
      avancer();
      continue;
    }
    int32_t ans = 0, moisDuree = 0;
    KELFormater::ConvertirDureeEnAnneeMois(r.Duree, ans, moisDuree);
    // Last day of the release as the duration foresees it: a start on 01/04/2020 for five years
    // ends on 31/03/2025, hence the day taken off.
    const TDateTime finPrevue = IncMonth(r.Debut, ans * 12 + moisDuree) - 1;
    // The release was cut short when the recorded end comes before the foreseen one and the
    // revision date has reached it. Foreseen 31/03/2025, recorded 30/09/2023, revision 31/12/2023:
    // interrupted. With a revision at 30/06/2023 the ordinary share still applies.
    const bool interrompue = finPrevue > r.Fin && r.Fin <= revision;
    std::string libelle = "Rep. Sub. n°" + r.Code;
    if (interrompue) {
      // The elapsed-days share is replaced by all that remains in the plan, the current year
      // included. Rows of 1,000 for 2023, 1,000 for 2024 and 250 for 2025 give 2,250 in 2023.
      m = SommeEtalement(r.Code, annee, false);
      libelle = "Ces. Sub. n°" + r.Code;
    }
    if (Attente) Attente->SetTexte(libelle);
    ecrire(r, libelle, r.CptCapitaux, r.CptProduit, m);
    // The subsidy's full original amount is cleared against the capital account once nothing is
    // left to release: either the release was interrupted, or this is the last plan year, the
    // exercise has fully elapsed and the whole yearly amount was taken. Before the closing date, a
    // last-year subsidy gets its share but is not cleared. The plan is queried only for a subsidy
    // that was not interrupted.
    if (interrompue || (!ExisteEtalementApres(r.Code, annee) && ecoule == exercice && m == r.Montant)) {
      if (Attente) Attente->SetTexte("Annul. Sub. n°" + r.Code);
      ecrire(r, "Annul. Sub. n°" + r.Code, r.CptSubvention, r.CptCapitaux, r.SubMontant);
    }
    avancer();
  }
  return lignes;
}

// The same generator is filled first and used afterwards, with or without the wait window. The
// window lives in its own block, so it is destroyed before a preview or reconciliation opens.
std::unique_ptr<TORIGenRetour> GenererRepriseSubventions(TModeRepriseSubventions Mode, bool AvecAttente) {
  TGenererEcritureAssistant g;
  if (AvecAttente) {
    TAttente attente;
    attente.SetTitre("Patientez");
    attente.SetTexte("Traitement en cours...");
    // Captures g by reference; the prepared lines must be in it when Executer returns, because the
    // switch below uses them.
    attente.SurTraitement = [&g](TAttente* A) { PreparerRepriseSubventions(g, A); };
    attente.Executer();
  } else {
    PreparerRepriseSubventions(g);
  }
  switch (Mode) {
    case mrsAutomatique: return g.GenererSansPrevisualisation(true);
    case mrsApercu: g.Previsualiser(); break;
    case mrsRapprochement:
      g.SetTitreRapprochement("Rapprochement subventions d'équipement");
      g.Rapprocher(nroEcriture, coImmobilisation);
      break;
  }
  return nullptr;
}

bool CopierSubvention(const std::string& Ancien, const std::string& Nouveau, bool Supprimer) {
  const std::string nouveau = Trim(Nouveau);
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasRevision, "SELECT SUB_CODE FROM SUB_EQUIP WHERE SUB_CODE = :CODE", false);
    q->ParamByName("CODE").SetAsString(nouveau);
    q->Open();
    // The check comes before any write, so a refusal leaves both tables untouched. Renumbering an
    // existing subsidy to its own code is refused too, as its own card is found.
    if (!q->Eof()) {
      Avertissement("Cette subvention existe déjà !");
      return false;
    }
  }
  // The card is copied before its plan rows, so the rows never stand under a code that has no
  // card.
  for (const char* table : {"SUB_EQUIP", "SUB_ETAL"}) {
    std::unique_ptr<TKELTable> t = KELBdd::CreerTable(AliasRevision, table, table == std::string("SUB_EQUIP") ? "PrimaryKey" : "", true, mcComplet);
    // Matching rows are collected before any is added: appending during the walk would move the
    // cursor and could bring the new rows into the loop.
    std::vector<TLigne> copies;
    for (t->First(); !t->Eof(); t->Next())
      if (t->FieldByName("SUB_CODE").AsString() == Ancien) copies.push_back(LireLigne(*t));
    for (TLigne l : copies) {
      l["SUB_CODE"] = Variant(nouveau);
      AjouterLigne(*t, l);
    }
  }
  // Comes last, once card and plan exist under the new code; an exception during the copy
  // therefore leaves the old subsidy in place.
  if (Supprimer) KELRelationsCompta::SuppressionEnCascade(AliasRevision, "SUB_EQUIP", {Ancien});
  return true;
}

// The entry is looked up before the question is put, so the user is not asked to confirm when
// there is nothing to delete. The success message appears only when the deletion returns eeOk.
bool SupprimerEcritureRepriseSubventions(const TQuestion& Question) {
  const int32_t code = ChercherEcritureParReference(Reference, false);
  if (code < 0) {
    Avertissement("Il n'y a aucune écriture à supprimer !");
    return false;
  }
  if (!Question("Etes-vous sûr de vouloir supprimer cette écriture !")) return false;
  if (SupprimerEcriture(code, false, true, {}, true, true, true, false) != eeOk) return false;
  Information("L'écriture a été supprimée !");
  return true;
}

}  // namespace kel

namespace kel {

bool RecalculerEtalementSubvention(const std::string& Code, TAttente& Attente) {
  std::unique_ptr<TKELTable> subvention = KELBdd::CreerTable("DB_D_REVISION", "SUB_EQUIP", "PrimaryKey", false, mcComplet);
  subvention->Open();
  // Besides checking that the subsidy exists, Locate leaves the table on its card, and the
  // calculation receives the table in that position.
  if (!subvention->Locate("SUB_CODE", {Variant(Code)}, {})) return false;
  std::unique_ptr<TKELTable> etalement = KELBdd::CreerTable("DB_D_REVISION", "SUB_ETAL", "", false, mcComplet);
  etalement->Open();
  std::unique_ptr<TKELTable> immo = KELBdd::CreerTable("DB_D_IMMO", "IMMOBILISATIONS", "PrimaryKey", false, mcComplet);
  immo->Open();
  CalculerEtalementSubvention(*subvention, *etalement, *immo, Attente, true);
  return true;
}

namespace {
// Row choice shared by Charger and Enregistrer, so that an account is written to the same chart's
// row it was read from.
TFiltreCabinet FiltreChartSubvention() { return TFiltreCabinet{"SPC_UTIL_NPC", DossierSousNPC(), true}; }
}  // namespace

// Colonne must be set before this call. Charge keeps the account as loaded, for Enregistrer to
// compare with.
void TCompteParamSubvention::Charger() {
  const TFiltreCabinet filtre = FiltreChartSubvention();
  Defaut = Trim(LireValeurCabinetTexte("SUB_PARAM_COMPTE", Colonne, nullptr, filtre));
  Compte = Trim(LireValeurDossierTexte("SUB_PARAM_COMPTE", Colonne, nullptr, filtre));
  Charge = Compte;
}

// Spaces typed around an unchanged account do not count as a change. Charge follows the written
// value, so a second call without a new edit writes nothing and returns false.
bool TCompteParamSubvention::Enregistrer() {
  if (Trim(Compte) == Charge) return false;
  EcrireValeurDossierCompte("SUB_PARAM_COMPTE", Colonne, Trim(Compte), FiltreChartSubvention());
  Charge = Trim(Compte);
  return true;
}

}  // namespace kel
