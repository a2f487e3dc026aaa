// The revision ledger's marks and verification (see the header).
#include "revision/ledger/MarquesRevision.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace marques {

const char* const AliasDossier = "DB_D_COMPTA";

std::string Jet(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

// The statement on the dossier and, while it is connected, the same on its web copy.
void Ecrire(const std::string& Requete) {
  // The dossier is written first, so an exception there leaves the web copy untouched.
  KELBdd::ExecuterSQL(AliasDossier, Requete);
  if (DossierWebConnecte(false)) KELBdd::ExecuterSQL(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), Requete);
}

// The cycle of the account's BALANCE row; EGestion when the account has none.
std::string CycleCompte(const std::string& CptCode) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasDossier, "SELECT CPT_CODE, CYC_CODE FROM BALANCE WHERE CPT_CODE = :CPT_CODE", false);
  q->ParamByName("CPT_CODE").SetValue(Variant(CptCode));
  q->Open();
  if (q->Eof()) throw EGestion(Format("Compte \"%s\" non trouvé !", CptCode));
  // A null cycle reads as an empty string, which stays distinct from a missing account, reported
  // by the exception above.
  return q->FieldByName("CYC_CODE").IsNull() ? std::string() : q->FieldByName("CYC_CODE").AsString();
}

// The balance tables the data module keeps in memory show the new marks.
void RafraichirBalances() {
  std::vector<TKELTable*> tables;
  // A table that is absent or closed is skipped, and nothing is refreshed when neither is open.
  for (TKELTable* t : {DataModuleBDDCompta().TableBALANCE(), DataModuleBDDCompta().TableBALANCEBrute()})
    if (t != nullptr && t->Active()) tables.push_back(t);
  if (!tables.empty()) KELBdd::RafraichirTables(tables);
}

}  // namespace marques


// The fallback keeps the mark from being empty, since ImagesVisas reads an empty supervisor code
// as no supervision.
std::string ValeurMarqueRevision() {
  const std::string code = CodeCollaborateur();
  return code.empty() ? "ADMIN" : code;
}

std::string LibellePeriodeRevision() { return RevisionApresFinExercice() ? "sur N+1" : "sur N"; }

void ReviserCompte(const std::string& CptCode, bool Reviser, bool NP1) {
  // Read before any write, so an unknown account throws with nothing changed.
  const std::string cycle = marques::CycleCompte(CptCode);
  // The suffix picks the period's columns: BAL_REV for N, BAL_REV_NP1 for N+1.
  const std::string s = NP1 ? "_NP1" : "";
  // Revising leaves the supervisor's code as it stands; taking the revision back also clears it,
  // so no supervision outlives the revision it covered.
  const std::string affectations =
      Reviser ? Format("BAL_REV%s = \"O\", COL_CODE_REV%s = %s", s, s, marques::Jet(ValeurMarqueRevision()))
              : Format("BAL_REV%s = \"N\", COL_CODE_REV%s = \"\", COL_CODE_SUP%s = \"\"", s, s, s);
  marques::Ecrire(Format("UPDATE BALANCE SET %s WHERE CPT_CODE = %s", affectations, marques::Jet(CptCode)));
  // A revision taken back takes the cycle's validation and supervision of that period with it.
  if (!Reviser) DataModuleBDDCompta().DevaliderDesurvaliderCycle(cycle, NP1);
  // Refreshed last, once the account's marks and the cycle's have both been written.
  marques::RafraichirBalances();
}

void SuperviserCompte(const std::string& CptCode, bool Superviser, bool NP1) {
  // Called only for its exception on an unknown account; the cycle itself is not needed, as
  // supervision leaves the cycle's marks alone.
  marques::CycleCompte(CptCode);
  const std::string s = NP1 ? "_NP1" : "";
  // Withdrawing supervision stores an empty code in the same column, with no separate flag to keep
  // in step.
  marques::Ecrire(Format("UPDATE BALANCE SET COL_CODE_SUP%s = %s WHERE CPT_CODE = %s", s,
                marques::Jet(Superviser ? ValeurMarqueRevision() : std::string()), marques::Jet(CptCode)));
  marques::RafraichirBalances();
}

TImagesVisas ImagesVisas(const TLigneBalanceGL& Ligne, bool Revision, bool Revise, bool Supervise) {
  // The same switch drives LibellePeriodeRevision, so the columns read and the period named in the
  // texts agree.
  const bool np1 = RevisionApresFinExercice();
  const std::string& rev = np1 ? Ligne.BAL_REV_NP1 : Ligne.BAL_REV;
  const std::string& reviseur = np1 ? Ligne.COL_CODE_REV_NP1 : Ligne.COL_CODE_REV;
  const std::string& superviseur = np1 ? Ligne.COL_CODE_SUP_NP1 : Ligne.COL_CODE_SUP;
  const std::string periode = LibellePeriodeRevision();
  TImagesVisas v;
  // Supervise can show the mark even when the row holds no supervisor code yet. Revision set to
  // false hides both marks.
  v.ImageSup = Revision && (Supervise || !superviseur.empty());
  v.BulleSup = !reviseur.empty()
                   ? Format("Ce compte a été révisé %s par \"%s\" et supervisé par \"%s\".", periode, reviseur, superviseur)
                   : Format("Ce compte a été supervisé %s par \"%s\". Il n'a pas été révisé", periode, superviseur);
  // Supervision takes precedence, so the two images never show together.
  v.ImageRevise = Revision && !v.ImageSup && (Revise || rev == "O");
  if (v.ImageRevise) v.BulleRevise = Format("Ce compte a été révisé %s par \"%s\". Il n'est pas supervisé.", periode, reviseur);
  return v;
}

// Cuts the codes into lists of at most NbCodesParVerification, one UPDATE each, which bounds the
// length of a statement. Codes 12, 15 and 20 in one batch give "IN (12, 15, 20)"; an empty list
// gives no statement. VerifierEcritures relies on the batches following the order of Codes.
std::vector<std::string> RequetesVerification(const std::vector<int32_t>& Codes, bool Verifier) {
  std::vector<std::string> requetes;
  for (size_t debut = 0; debut < Codes.size(); debut += NbCodesParVerification) {
    std::string liste;
    const size_t fin = std::min(Codes.size(), debut + NbCodesParVerification);
    for (size_t i = debut; i < fin; ++i) liste += (i == debut ? "" : ", ") + std::to_string(Codes[i]);
    requetes.push_back(Format("UPDATE ECRITURE SET ECR_VERIF = %s WHERE ECR_CODE IN (%s)", Verifier ? "\"O\"" : "\"\"", liste));
  }
  return requetes;
}

// Updates the database batch by batch and ListeEcrVerif code by code in a single pass.
// ListeEcrVerif must arrive sorted in ascending order, because the binary search depends on it.
void VerifierEcritures(const std::vector<int32_t>& Codes, bool Verifier, std::vector<int32_t>& ListeEcrVerif) {
  const std::vector<std::string> requetes = RequetesVerification(Codes, Verifier);
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
  try {
    for (size_t i = 0; i < Codes.size(); ++i) {
      const auto it = std::lower_bound(ListeEcrVerif.begin(), ListeEcrVerif.end(), Codes[i]);
      const bool present = it != ListeEcrVerif.end() && *it == Codes[i];
      // Inserting at the lower bound keeps the list sorted and free of duplicates: 5 goes into 3,
      // 8 as 3, 5, 8, and a repeated 5 is then found present and ignored.
      if (Verifier && !present) ListeEcrVerif.insert(it, Codes[i]);
      else if (!Verifier && present) ListeEcrVerif.erase(it);
      // Sends a batch at its last code. With batches of 2 and five codes, statements 0, 1 and 2
      // leave at i = 1, 3 and 4, matching the cut made by RequetesVerification.
      if ((i + 1) % NbCodesParVerification == 0 || i + 1 == Codes.size())
        KELBdd::ExecuterSQL(marques::AliasDossier, requetes[i / NbCodesParVerification]);
    }
  } catch (...) {
    // The block is closed on a failure too: what was sent before the failing statement stays.
    bloc.Terminer();
    throw;
  }
  bloc.Terminer();
}

// Marks whole entries, not lines: one line on the account is enough for its entry to be updated.
// It works in the database alone and maintains no list of verified codes.
void VerifierEcrituresCompte(const std::string& Compte, bool Verifier) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      marques::AliasDossier,
      Format("UPDATE ECRITURE SET ECR_VERIF = %s WHERE ECR_CODE IN (SELECT ECR_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE = "
             ":CPT_CODE)",
             Verifier ? "\"O\"" : "\"\""),
      false);
  q->ParamByName("CPT_CODE").SetValue(Variant(Compte));
  q->ExecSQL();
}

// The caption names the action available, hence the opposite of the current state. The ampersand
// marks the shortcut letter, V in both captions.
TLibelleBouton LibelleBoutonVerif(bool Verifiee, bool Plusieurs) {
  if (!Verifiee)
    return {"&Vérifier", Plusieurs ? "Marquer comme vérifiées les écritures sélectionnées"
                                   : "Marquer comme vérifiée l'écriture sélectionnée"};
  return {"Retirer &vérif", Plusieurs ? "Retirer la vérification des écritures sélectionnées"
                                      : "Retirer la vérification de l'écriture sélectionnée"};
}

std::string LibelleOrigineEcr(TListeOrigineEcr Origines) {
  // The all-origins flag wins over any individual origin set beside it.
  if (Origines & OrigineDans(toeToutes)) return "(Tous)";
  static const std::pair<TOrigineEcr, const char*> noms[] = {
      {toeSaisie, "Saisie"}, {toePaniere, "panière"}, {toeIPraxova, "i-Praxova"}, {toeReleve, "relevé"},
      {toeJAFO, "JAFO"},     {toeQuib, "Praxova"},    {toeImport, "import"},      {toeRobot, "Robot"},
      {toeAPI, ""}};
  std::string texte;
  int n = 0;
  // Names come in the order of the table, and a third origin adds the ellipsis once. Saisie,
  // relevé, JAFO and Robot together give "(Saisie, relevé, ...)".
  for (const auto& [origine, nom] : noms) {
    if (!(Origines & OrigineDans(origine))) continue;
    ++n;
    if (n == 1) texte = std::string("(") + nom;
    else if (n == 2) texte += std::string(", ") + nom;
    else if (n == 3) texte += ", ...";
  }
  // The closing parenthesis is added only if a name opened one, so a set without any listed origin
  // gives an empty text.
  return texte.empty() ? texte : texte + ")";
}

}  // namespace kel
