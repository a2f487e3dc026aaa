// The payroll establishments' recovery (see RecupPaieCET.h).
#include "yearend/cet/RecupPaieCET.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DossiersSQL.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELDateHeure.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Copies the establishments of a year's payroll database into CET_ETABLISSEMENT of the revision
// base. RecupererEtablissementsPaie drives it: it tests that the base exists, reads and checks the
// whole list in memory, then hands it to EcrireEtablissementsPaie. This name serves both the test
// and the opening, so both aim at the same base. A missing base comes back as a message, while a
// base that won't open or holds a bad code raises EGestion before the writing starts.
std::string NomBasePaie(int32_t Annee) { return "D_PAIE" + std::to_string(Annee); }

}  // namespace

std::string MessageSansPaieCET(int32_t Annee, const std::string& DossierPaie) {
  return Format("Il n'existe aucune donnée de paie pour le millésime %s et le dossier %s", std::to_string(Annee).c_str(), DossierPaie.c_str());
}

bool PaieExisteCET(int32_t Annee) { return BaseExiste(NomBasePaie(Annee), CodeCabinetEnCours(), CodeDossierPaie()); }

bool PaieExerciceCET() {
  // Without a payroll folder in the settings there is no payroll base to offer.
  try {
    // The years run from the start to the end of the exercise and stop at the first base found:
    // October 2023 to September 2024 tries 2023, then 2024. An EGestion in either ends the search
    // with false.
    for (int32_t a = KELDateHeure::Annee(DebutExercice()); a <= KELDateHeure::Annee(FinExercice()); ++a)
      if (PaieExisteCET(a)) return true;
  } catch (const EGestion&) {
  }
  return false;
}

std::vector<TEtablissementPaie> LireEtablissementsPaie(int32_t Annee) {
  const std::string dossier = CodeDossierPaie();
  const std::string fichier = RepDossierPaie(CodeCabinetEnCours(), dossier) + "/" + NomBasePaie(Annee) + ".MDB";
  TKELDataBase base;
  base.SetName("DB_RECUP_PAIE");
  base.SetDatabaseName("DB_RECUP_PAIE");
  base.SetNomFichierStruct("DB_D_PAIE.STRUCT");
  std::vector<TEtablissementPaie> liste;
  try {
    if (!InitBDDDossier(CodeCabinetEnCours(), dossier, &base, fichier, false)) throw EGestion(Format("Erreur de connexion à la base %s !", fichier));
  } catch (const EGestion&) {
    // Passed on as it is, so that its own message reaches the caller; other standard exceptions
    // take the connection message below.
    throw;
  } catch (const std::exception&) {
    throw EGestion(Format("Erreur de connexion à la base %s !", fichier));
  }
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        base, "SELECT ETA_CODE, ETA_RS, ETA_NUM_VOIE, ETA_NAT_VOIE, ETA_HAMEAU, ETA_CPLT, ETA_POSTAL, ETA_BUREAU, ETA_SIREN, ETA_NIC, "
              "ETA_APE FROM ETABLISSEMENT");
    for (q->First(); !q->Eof(); q->Next()) {
      const auto t = [&](const char* C) { return q->FieldByName(C).AsString(); };
      // Only the code is trimmed, since it is the key for the checks here and the lookup at
      // writing; the other fields are copied as read.
      TEtablissementPaie e{Trim(t("ETA_CODE")), t("ETA_RS"), t("ETA_NUM_VOIE"), t("ETA_NAT_VOIE"), t("ETA_HAMEAU"), t("ETA_CPLT"),
                           t("ETA_POSTAL"), t("ETA_BUREAU"), t("ETA_SIREN"), t("ETA_NIC"), t("ETA_APE")};
      if (e.Code.empty() || e.Code.size() > 4) {
        base.Close();
        throw EGestion(Format("Code établissement de paie incorrect : \"%s\" !", e.Code.c_str()));
      }
      // The code is the only key of the copy, so two rows sharing one would write the same
      // establishment twice.
      for (const TEtablissementPaie& autre : liste)
        if (autre.Code == e.Code) {
          base.Close();
          throw EGestion(Format("Code établissement de paie en double : \"%s\" !", e.Code.c_str()));
        }
      liste.push_back(std::move(e));
    }
  }
  // On the normal path the block above has already destroyed the query when its connection closes.
  base.Close();
  return liste;
}

void EcrireEtablissementsPaie(const std::vector<TEtablissementPaie>& Etablissements, bool Ecraser) {
  // This order must match that of the values built for each establishment, because the index alone
  // joins them: P0 is CET_RS_ETAB with RaisonSociale, P9 is CET_NAF with APE.
  static const char* const colonnes[] = {"CET_RS_ETAB", "CET_NUM_VOIE", "CET_NAT_VOIE", "CET_HAMEAU", "CET_CPLT", "CET_POSTAL",
                                         "CET_BUREAU", "CET_SIREN", "CET_NIC", "CET_NAF"};
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  // The deletion comes after the block is opened, so it belongs to the same unit as the rows that
  // follow. With an empty list it still runs and leaves the table empty.
  if (Ecraser) KELBdd::CreerRequete("DB_D_REVISION", "DELETE FROM CET_ETABLISSEMENT", false)->ExecSQL();
  for (const TEtablissementPaie& e : Etablissements) {
    const std::string valeurs[] = {e.RaisonSociale, e.NumVoie, e.NatVoie, e.Hameau, e.Cplt, e.Postal, e.Bureau, e.Siren, e.Nic, e.APE};
    // After the deletion every row is new. The rows are looked for before the block's statements run (a server engine
    // holds them back), so a lookup never depends on a write of the block.
    bool existe = false;
    if (!Ecraser) {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT COUNT(*) FROM CET_ETABLISSEMENT WHERE CET_CODE_ETAB = :C", false);
      q->ParamByName("C").SetAsString(e.Code);
      q->Open();
      existe = q->Fields()[0]->AsInteger() > 0;
    }
    std::string sql;
    if (existe) {
      sql = "UPDATE CET_ETABLISSEMENT SET ";
      // Gives "CET_RS_ETAB = :P0, CET_NUM_VOIE = :P1" and so on up to :P9; columns outside this
      // list keep their values.
      for (size_t i = 0; i < std::size(colonnes); ++i) sql += std::string(i ? ", " : "") + colonnes[i] + " = :P" + std::to_string(i);
      sql += " WHERE CET_CODE_ETAB = :C";
    } else {
      std::string noms = "CET_CODE_ETAB", params = ":C";
      for (size_t i = 0; i < std::size(colonnes); ++i) {
        noms += std::string(", ") + colonnes[i];
        params += ", :P" + std::to_string(i);
      }
      sql = "INSERT INTO CET_ETABLISSEMENT (" + noms + ") VALUES (" + params + ")";
    }
    std::unique_ptr<TKELQuery> u = KELBdd::CreerRequete("DB_D_REVISION", sql, false);
    // Both statements use the same parameter names, P0 to P9 and C, so one binding serves the
    // update and the insertion.
    for (size_t i = 0; i < std::size(colonnes); ++i) u->ParamByName("P" + std::to_string(i)).SetAsString(valeurs[i]);
    u->ParamByName("C").SetAsString(e.Code);
    u->ExecSQL();
  }
  // Reached only when every row has gone through; an exception in the loop leaves the method
  // without this call.
  bloc.Terminer();
}

std::string RecupererEtablissementsPaie(TDateTime DateRecup, bool Ecraser) {
  const int32_t annee = KELDateHeure::Annee(DateRecup);
  // Only the year of the date counts: any day of 2023 leads to D_PAIE2023. A text returned here
  // means that nothing was read or written, an empty one that the copy is done.
  if (!PaieExisteCET(annee)) return MessageSansPaieCET(annee, CodeDossierPaie());
  // Every payroll row read and checked before anything of the establishments is touched.
  const std::vector<TEtablissementPaie> etablissements = LireEtablissementsPaie(annee);
  EcrireEtablissementsPaie(etablissements, Ecraser);
  return std::string();
}

}  // namespace kel
