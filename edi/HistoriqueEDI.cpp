/*
 * Moves generated EDI files into history folders, tests country codes against a tax zone, and
 * reads or writes tax references in table ROF. The move works out its target folder from the
 * file's own parent, creates it when absent, copies under a time-stamped name and then removes the
 * source. The country test and the ROF functions stand apart from the move and share no state with
 * it.
 */
#include "edi/HistoriqueEDI.h"

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace fs = std::filesystem;

std::string SousRepertoireHistorique(TTypeGenerationEDI TypeGeneration) {
  switch (TypeGeneration) {
    case tgeEDITDFC: return "Historique/TDFC";
    case tgeEDITVA: return "Historique/TVA";
    case tgeDUCS:
    case tgeMUTUELLE: return "Historique/DUCS";
    case tgeDADSU: return "Historique/DADSU";
    case tgeDUE: return "Historique/DUE";
    case tgeReleveBanque: return "Historique/RELEVE";
    case tgeDNA: return "Historique/DNA";
    case tgeEDIPAYE: return "Historique/PAYE";
    case tgeEDIREQUETE: return "Historique/REQUETE";
    case tgeDSN: return "Historique/DSN";
    case tgeEDIPART: return "Historique/PART";
    default: return std::string();
  }
}

void CreerRepertoireSiAbsent(const std::string& Repertoire) {
  std::error_code e;
  // The error_code overloads keep the filesystem calls from throwing, so that a failure ends up as
  // an EGestion naming the folder.
  if (fs::is_directory(Repertoire, e)) return;
  fs::create_directories(Repertoire, e);
  if (e || !fs::is_directory(Repertoire))
    throw EGestion(Format("Impossible de créer le répertoire \"%s\" !", Repertoire));
}

bool DeplacerFichierHistorique(std::string& Chemin, TTypeGenerationEDI TypeGeneration, TDateTime Maintenant) {
  const fs::path source(Chemin);
  fs::path cible = source.parent_path();
  const std::string sous = SousRepertoireHistorique(TypeGeneration);
  // An empty sub-folder leaves the target in the file's own folder, where the time-stamped name is
  // all that changes.
  if (!sous.empty()) cible /= sous;
  std::error_code e;
  if (TypeGeneration == tgeReleveBanque) {
    struct stat etat {};
    // When stat fails, the year and month level is left out and the statement goes straight into
    // Historique/RELEVE.
    if (::stat(source.c_str(), &etat) == 0) {
      int a = 0, m = 0, j = 0;
      DecodeDate(DateHeureDepuisUnix(static_cast<int64_t>(etat.st_mtime)), a, m, j);
      cible /= Format("%.4d_%.2d", a, m);
    }
  }
  CreerRepertoireSiAbsent(cible.string());
  int a = 0, m = 0, j = 0, h = 0, n = 0, s = 0, ms = 0;
  DecodeDate(Maintenant, a, m, j);
  DecodeTime(Maintenant, h, n, s, ms);
  // A file a.xml moved on 5 March 2024 at 14:07 becomes #202403051407-a.xml. Seconds take no part
  // in the name.
  const fs::path nouveau = cible / (Format("#%.4d%.2d%.2d%.2d%.2d-", a, m, j, h, n) + source.filename().string());
  // Never over a file already moved: the copy fails and the source stays, named as it was.
  if (!fs::copy_file(source, nouveau, fs::copy_options::none, e) || e) return false;
  // The source goes only after the copy has succeeded, so a failed copy leaves both the file and
  // Chemin unchanged.
  fs::remove(source, e);
  Chemin = nouveau.string();
  return true;
}

bool DeplacerFichierHistorique(std::string& Chemin, TTypeGenerationEDI TypeGeneration) {
  return DeplacerFichierHistorique(Chemin, TypeGeneration, Now());
}

bool CodePaysFrance(const std::string& Code, int32_t Zone) {
  const bool metropole = Code == "FR" || Code.empty();
  const bool dom = Code == "GP" || Code == "MQ" || Code == "GF" || Code == "RE" || Code == "YT";
  const bool com = Code == "BL" || Code == "MF" || Code == "PM" || Code == "WF" || Code == "PF" || Code == "NC" ||
                   Code == "MC";
  // The three groups have no code in common: GP passes for zones 0, 2 and 4 and fails for 1 and 3.
  // A zone outside 0 to 4 refuses the code, whatever it is.
  switch (Zone) {
    case 0:
    case 4: return metropole || dom || com;
    case 1: return metropole;
    case 2: return dom;
    case 3: return com;
    default: return false;
  }
}

std::string LireReferenceObligationFiscale(const std::string& TypeROF) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT ROF_VALEUR FROM ROF WHERE ROF_TYP = " + KELValSQLJet::Instance().Texte(TypeROF));
  // The first row gives the value; no order is asked for, so this relies on one row per kind.
  return q->Eof() ? std::string() : q->FieldByName("ROF_VALEUR").AsString();
}

void EcrireReferenceObligationFiscale(const std::string& TypeROF, const std::string& Valeur) {
  const KELValSQL& sql = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT COUNT(*) AS NB FROM ROF WHERE ROF_TYP = " + sql.Texte(TypeROF));
  // The count chooses between UPDATE and INSERT, which keeps a second write of the same kind from
  // adding a row.
  const bool existe = q->FieldByName("NB").AsInteger() > 0;
  // The count query is released before the same table is written.
  q.reset();
  if (existe)
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE ROF SET ROF_VALEUR = " + sql.Texte(Valeur) + " WHERE ROF_TYP = " +
                                           sql.Texte(TypeROF));
  else
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ROF (ROF_TYP, ROF_VALEUR) VALUES (" + sql.Texte(TypeROF) + ", " +
                                           sql.Texte(Valeur) + ")");
}

}  // namespace kel
