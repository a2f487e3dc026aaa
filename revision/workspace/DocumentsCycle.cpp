// The working documents of the revision cycles (see the header).
#include "revision/workspace/DocumentsCycle.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Keeps the rows of DOCUMENT_CYCLE and the files they name in step. LireDocumentCycle loads a row
// and EnregistrerDocumentCycle writes one; renaming and adding store documents both go through the
// latter. DaaId separates the two kinds of document: -1 is a file on disk, any other value a store
// document whose Chemin is a name and not a path. NomDocumentCycle shortens a file's path before
// it is stored, and CheminDocumentCycle rebuilds it whenever the disk is consulted.
std::string LitDoc(const std::string& T) { return KELValSQLJet::Instance().Texte(T); }
std::string BoolDoc(bool B) { return KELValSQLJet::Instance().Booleen(B); }

bool MemeDossier(const std::filesystem::path& A, const std::filesystem::path& B) {
  std::error_code e;
  // equivalent compares what is on disk and fails when a folder is missing; the normalised
  // spellings are compared in that case.
  if (std::filesystem::equivalent(A, B, e)) return true;
  return A.lexically_normal() == B.lexically_normal();
}

bool EstTableur(const std::string& Nom) {
  // Upper-casing first makes "bilan.xlsx" and "BILAN.XLSX" equal; other extensions, ".csv"
  // included, do not count as spreadsheets.
  const std::string ext = UpperCase(std::filesystem::path(Nom).extension().string());
  return ext == ".XLS" || ext == ".XLSX" || ext == ".XLSM";
}

}  // namespace

std::string NomDocumentCycle(const std::string& Chemin) {
  const std::filesystem::path p(Chemin);
  if (!p.has_parent_path()) return Chemin;
  // With "/dossiers/A" as the accounting folder, "/dossiers/A/note.doc" becomes "note.doc", while
  // "/dossiers/A/sous/note.doc" stays whole because only the direct parent is compared.
  return MemeDossier(p.parent_path(), std::filesystem::path(RepDossierCompta())) ? p.filename().string() : Chemin;
}

std::string CheminDocumentCycle(const std::string& Nom) {
  const std::filesystem::path p(Nom);
  // A bare name is resolved against the accounting folder of the moment, so rows stored that way
  // remain valid when the dossier moves.
  return p.has_parent_path() ? Nom : (std::filesystem::path(RepDossierCompta()) / Nom).string();
}

TDocumentCycle LireDocumentCycle(int32_t DocCode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT DOC_CODE, CYC_CODE, DOC_CHEMIN, DAA_ID, ARBOGED_CH, DOC_INCLUS_DA FROM DOCUMENT_CYCLE WHERE DOC_CODE = %d", DocCode));
  // The functions that rename, switch or unlink read the row first, so an unknown code stops them
  // here before anything is written.
  if (q->Eof()) throw EGestion(Format("Code document \"%d\" non trouvé !", DocCode));
  const auto texte = [&](const char* C) {
    TField& f = q->FieldByName(C);
    return f.IsNull() ? std::string() : f.AsString();
  };
  TDocumentCycle d;
  d.DocCode = DocCode;
  d.Cycle = texte("CYC_CODE"), d.Chemin = texte("DOC_CHEMIN"), d.ArbogedCh = texte("ARBOGED_CH");
  // Null columns take the defaults of TDocumentCycle: no DAA_ID means a file, and no inclusion
  // flag means not included.
  d.DaaId = q->FieldByName("DAA_ID").IsNull() ? -1 : q->FieldByName("DAA_ID").AsInteger();
  d.InclusDA = !q->FieldByName("DOC_INCLUS_DA").IsNull() && q->FieldByName("DOC_INCLUS_DA").AsBoolean();
  return d;
}

int32_t EnregistrerDocumentCycle(const std::string& Cycle, const std::string& Chemin, const std::string& ArboGED, bool InclusDA,
                                 int32_t DocCode, int32_t DaaId) {
  // A store document's name is kept untouched, since a separator in it would make it look like a
  // path.
  const std::string chemin = DaaId == -1 ? NomDocumentCycle(Chemin) : Chemin;
  // A code of 0 skips the query. A positive code whose row has gone leads to the insert, so the
  // key to use afterwards is the returned one and not DocCode.
  const bool existe =
      DocCode > 0 && !KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT DOC_CODE FROM DOCUMENT_CYCLE WHERE DOC_CODE = %d", DocCode))->Eof();
  if (existe) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE DOCUMENT_CYCLE SET CYC_CODE = " + LitDoc(Cycle) + ", DOC_CHEMIN = " + LitDoc(chemin) +
                                           ", DAA_ID = " + std::to_string(DaaId) + ", DOC_INCLUS_DA = " + BoolDoc(InclusDA) +
                                           ", ARBOGED_CH = " + LitDoc(ArboGED) + " WHERE DOC_CODE = " + std::to_string(DocCode));
    return DocCode;
  }
  // DOC_MODELE_GED is set only when the row is created; the update above leaves it as it is.
  return KELBdd::ExecuterSQLInsert("DB_D_COMPTA",
                                   "INSERT INTO DOCUMENT_CYCLE (CYC_CODE, DOC_CHEMIN, DAA_ID, DOC_INCLUS_DA, ARBOGED_CH, DOC_MODELE_GED) "
                                   "VALUES (" + LitDoc(Cycle) + ", " + LitDoc(chemin) + ", " + std::to_string(DaaId) + ", " +
                                       BoolDoc(InclusDA) + ", " + LitDoc(ArboGED) + ", " + BoolDoc(false) + ")",
                                   true);
}

int32_t ImageDocumentCycle(const TDocumentCycle& D) {
  // Store documents are settled before the disk is consulted, because their Chemin names no file
  // there.
  if (D.DaaId != -1) return D.InclusDA ? 29 : 8;
  std::error_code e;
  // Absence outranks inclusion: an included file that has disappeared shows 32 and not 29.
  if (!std::filesystem::exists(CheminDocumentCycle(D.Chemin), e)) return 32;
  if (D.InclusDA) return 29;
  return EstTableur(D.Chemin) ? 33 : 31;
}

std::string LibelleDocumentCycle(const TDocumentCycle& D) {
  return D.DaaId == -1 ? std::filesystem::path(D.Chemin).filename().string() : D.Chemin;
}

void RenommerDocumentCycle(int32_t DocCode, const std::string& NouveauNom) {
  const TDocumentCycle d = LireDocumentCycle(DocCode);
  const std::filesystem::path ancien(CheminDocumentCycle(d.Chemin));
  const std::filesystem::path nouveau = ancien.parent_path() / NouveauNom;
  std::error_code e;
  // A file already gone from the disk does not block the renaming: only the row changes. When it
  // exists, a name already taken and a refused rename both end in the same exception, raised
  // before the row is written so that it still names the real file.
  if (std::filesystem::exists(ancien, e)) {
    // Never over another file of that name.
    if (std::filesystem::exists(nouveau, e)) e = std::make_error_code(std::errc::file_exists);
    else std::filesystem::rename(ancien, nouveau, e);
    if (e) throw EGestion(Format("Impossible de renommer le fichier \"%s\" en \"%s\" !", ancien.string(), nouveau.string()));
  }
  EnregistrerDocumentCycle(d.Cycle, nouveau.string(), d.ArbogedCh, d.InclusDA, DocCode, d.DaaId);
}

bool BasculerInclusionDocumentCycle(int32_t DocCode) {
  const TDocumentCycle d = LireDocumentCycle(DocCode);
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE DOCUMENT_CYCLE SET DOC_INCLUS_DA = " + BoolDoc(!d.InclusDA) +
                                         " WHERE DOC_CODE = " + std::to_string(DocCode));
  return !d.InclusDA;
}

std::vector<int32_t> AjouterDocumentsGEDCycle(const std::string& Cycle, const std::vector<std::string>& Documents) {
  // Stays false for "*", and also when the firm's table is absent, closed or empty, or the field
  // is missing or null.
  bool parDefaut = false;
  if (Cycle != "*")
    if (TKELTable* cabinet = DataModuleBDDCompta().TableCABINET_PARAMETRE(); cabinet != nullptr && cabinet->Active() && !cabinet->IsEmpty())
      if (TField* f = cabinet->FindField("CAB_ADD_DA_CYC"); f != nullptr && !f->IsNull()) parDefaut = f->AsBoolean();
  std::vector<int32_t> codes;
  for (const std::string& d : Documents) {
    // The first semicolon separates: "57;Note; v2" gives the id 57 and the name "Note; v2". Lines
    // without one, or whose id is not a number, are skipped silently, so fewer keys than documents
    // can come back.
    const size_t p = d.find(';');
    if (p == std::string::npos) continue;
    int32_t id = -1;
    try {
      id = StrToInt(Trim(d.substr(0, p)));
    } catch (const std::exception&) {
      continue;
    }
    // A negative id is refused, since -1 in DAA_ID would turn the row into a file.
    if (id < 0) continue;
    codes.push_back(EnregistrerDocumentCycle(Cycle, d.substr(p + 1), "", parDefaut, 0, id));
  }
  return codes;
}

void SupprimerLienDocumentCycle(int32_t DocCode, const std::string& Cycle) {
  const TDocumentCycle d = LireDocumentCycle(DocCode);
  // The correspondence is found through the row's DaaId, so the row has to be read before it is
  // deleted. The cycle used is the caller's, not the one stored in the row.
  if (d.DaaId != -1)
    KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM CORRESP_MODELES_CYCLES WHERE (CYC_CODE = " + LitDoc(Cycle) +
                                           ") AND (DAA_ID_DOCUMENT = " + std::to_string(d.DaaId) + ")");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM DOCUMENT_CYCLE WHERE DOC_CODE = " + std::to_string(DocCode));
}

}  // namespace kel
