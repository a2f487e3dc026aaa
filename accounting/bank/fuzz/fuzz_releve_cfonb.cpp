// Fuzz target of the CFONB 120 import: arbitrary bytes filed as a statement file by AjoutReleve into the firm's
// store of a real installation (dossier "D1" owns the account 30003 01234 00012345678), with the options the
// input's length picks, as the file window and the desk's folder scan run it; then the record fields and the
// memo lines on their own. A statement the database refuses raises the system's exception, the expected
// answer; a conversion error escaping the import is a fault (a bad record costs its line, reported), and so
// are more operations filed than the input holds "04" records, or an error line that is not a "(REJ)",
// "(ANO)" or "(AVE)" line. A memo line read and written back must give the same line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "accounting/bank/D_KELBank.h"
#include "accounting/bank/OutilsBanque.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/log/U_KELException.h"
#include "integration/fuzz/DossierFuzz.h"

using namespace kel;

namespace {

int64_t LignesDeposees() {
  int64_t n = 0;
  auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT KEL_CONTENU FROM KEL_BANQUE");
  for (q->First(); !q->Eof(); q->Next()) n += static_cast<int64_t>(LignesMemo(q->FieldByName("KEL_CONTENU").AsString()).size());
  return n;
}

void ChampsEtMemo(const std::string& Texte) {
  for (size_t p = 0; p < Texte.size(); p += 120) {
    std::string r = Texte.substr(p, 120);
    r.resize(120, ' ');
    try {
      LireMontantCFONB(r.substr(90, 14));
    } catch (const EConvertError&) {
    }
    TDateTime d = 0;
    LireDateJJMMAA(r.substr(34, 6), true, d);
    LireDateJJMMAA(r.substr(34, 6), false, d);
  }
  for (const std::string& l : LignesMemo(Texte)) {
    const TLigneMemoReleve m = TLigneMemoReleve::Lire(l);
    m.MontantCredit();
    // The stored form comes back unchanged once the line holds its eleven fields.
    const std::string ecrit = m.Ecrire();
    if (TLigneMemoReleve::Lire(ecrit).Ecrire() != ecrit) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::OuvrirDossierFuzz();
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_APPLI = 'C' WHERE DOS_CODE = 'D1'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM BANQUE WHERE BQE_CODE = 901");
  KELBdd::ExecuterSQL("DB_C_COMMUN",
                      "INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_ETAB, BQE_GUICHET, BQE_CPT, JNL_CODE) VALUES "
                      "(901, '1', 'D1', '30003', '01234', '00012345678', 'BQ')");
  DataModuleKELBank().SetFourchetteDateDebut(EncodeDate(2024, 1, 1));
  DataModuleKELBank().SetFourchetteDateFin(EncodeDate(2024, 12, 31));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Donnees, size_t Taille) {
  const std::string texte(reinterpret_cast<const char*>(Donnees), Taille);
  // Statements stay from one input to the next (a second run meets them), emptied now and then.
  static int entrees = 0;
  if (++entrees % 64 == 0) KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM KEL_BANQUE");
  TDataModuleKELBank& m = DataModuleKELBank();
  m.FormIntErreurs().Liste().Vider();
  const bool ajoutLigne = Taille % 3 == 0, scinder = !ajoutLigne && Taille % 5 == 0;
  const TTypeRecup type = static_cast<TTypeRecup>(Taille % 4);
  const int64_t avant = LignesDeposees();
  try {
    m.AjoutReleve(fuzz::EcrireEntree("RELEVE.dat", Donnees, Taille), ajoutLigne, type, scinder, nullptr);
  } catch (const EConvertError&) {
    __builtin_trap();
  } catch (const Exception&) {
  }
  // At most as many operations as "04" in the bytes, line breaks removed or not (a file without them is read
  // as consecutive records).
  std::string flux;
  for (char c : texte)
    if (c != '\r' && c != '\n') flux += c;
  int64_t operations = 0;
  for (const std::string* t : {&texte, static_cast<const std::string*>(&flux)})
    for (size_t p = t->find("04"); p != std::string::npos; p = t->find("04", p + 1)) ++operations;
  const int64_t deposees = LignesDeposees() - avant;
  if (deposees < 0 || deposees > operations) __builtin_trap();
  for (const std::string& l : m.FormIntErreurs().Liste().Lignes())
    if (l.rfind("(REJ) ", 0) != 0 && l.rfind("(ANO) ", 0) != 0 && l.rfind("(AVE) ", 0) != 0) __builtin_trap();
  m.FormIntErreurs().Liste().Vider();
  ChampsEtMemo(texte);
  return 0;
}
