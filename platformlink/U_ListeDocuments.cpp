// The rules of the stored documents per account or question (see U_ListeDocuments.h).
#include "platformlink/U_ListeDocuments.h"

#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "platformlink/U_DonneesIVarko.h"
#include "platformlink/U_WebServiceIPraxova.h"

namespace kel {

const TParametresListeDocuments& ParametresListeDocuments(TTypeDoc Type) {
  // Both sets are filled by position, in the member order of TParametresListeDocuments, so a new
  // field must be added at the same place in each. They are static, so the returned reference
  // stays valid.
  static const TParametresListeDocuments compte{
      "Documents GED par compte", "Compte",        "Intitulé", "DB_D_COMPTA", "COMPTE",    "CPT_CODE",
      "DB_D_COMPTA",              "DOCUMENT_COMPTE", "DCPT_CODE", "CPT_CODE",   "DCPT_LIB", "DCPT_DATE"};
  static const TParametresListeDocuments question{
      "Documents GED par question", "Chapitre / Question", "Titre de la question", "DB_D_REVISION", "GUIDE_REVISION",
      "GR_CODE",                    "DB_D_REVISION",       "DOCUMENT_QUESTION",    "DQUE_CODE",     "GR_CODE",
      "DQUE_LIB",                   "DQUE_DATE"};
  return Type == tdCompte ? compte : question;
}

TStringList ElementsFiltreExercice() {
  TStringList l;
  l.push_back("Tous");
  l.push_back(Format("N+1 (%s - %s)", DateToStr(DebutExerciceNPlus(1)), DateToStr(FinExerciceNPlus(1))));
  l.push_back("N (" + DateToStr(DebutExercice()) + " - " + DateToStr(FinExercice()) + ")");
  // Stops at the first exercise whose start is unknown, so the items have no gap and item k, from
  // 2 up, is N-(k-2), as DateDansFiltreExercice and DateDocumentColle expect.
  for (int32_t i = 1; i <= 9 && DebutExerciceNMoins(i) > 0; ++i)
    l.push_back(Format("N-%d (", i) + DateToStr(DebutExerciceNMoins(i)) + " - " + DateToStr(FinExerciceNMoins(i)) + ")");
  return l;
}

int IndexFiltreExerciceAffiche(int ExerciceAffiche) {
  return ExerciceAffiche == 0 || ExerciceAffiche == 10 ? 2 : ExerciceAffiche + 2;
}

bool DateDansFiltreExercice(int Index, TDateTime Date) {
  if (Index <= 0) return true;
  TDateTime debut, fin;
  if (Index == 1) {
    debut = DebutExerciceNPlus(1);
    fin = FinExerciceNPlus(1);
  } else {
    // Index 2 asks for zero exercises back, which is N itself; index 4 gives N-2.
    debut = DebutExerciceNMoins(Index - 2);
    fin = FinExerciceNMoins(Index - 2);
  }
  return Date > debut && Date <= fin;
}

std::string LibelleExercice(TDateTime Date) {
  if (Date > FinExercice()) return "N+1";
  auto libelle = [](int32_t i) { return i == 0 ? std::string("N") : "N-" + std::to_string(i); };
  // Walks back from N to the first exercise starting on or before the date. With starts on 1
  // January 2024 and 1 January 2023, 15 March 2023 fails at i = 0 and gives "N-1" at i = 1.
  for (int32_t i = 0; i <= 9; ++i) {
    // No start is known at this step, so the date takes the label of the step before, or "N" when
    // even N has no start.
    if (DebutExerciceNMoins(i) <= 0) return libelle(i > 0 ? i - 1 : 0);
    if (i == 9) return "N-9";
    if (Date >= DebutExerciceNMoins(i)) return libelle(i);
  }
  return "N-9";
}

TDateTime DateDocumentColle(int Index) {
  if (Index <= 0) return RevisionApresFinExercice() ? FinExerciceNPlus(1) : FinExercice();
  if (Index == 1) return FinExerciceNPlus(1);
  return FinExerciceNMoins(Index - 2);
}

std::set<int32_t> DocumentsDiffusables(const std::vector<int32_t>& Ids) {
  std::set<int32_t> r;
  // With no id the web platform is not called.
  if (Ids.empty()) return r;
  TWebServiceGED client(URLPlateformeWeb());
  TListeDocument documents;
  client.GetDocumentsGED(Ids, documents);
  for (int i = 0; i < documents.Count(); ++i)
    if (documents.Items(i)->Diffusable()) r.insert(static_cast<int32_t>(documents.Items(i)->ID()));
  return r;
}

}  // namespace kel
