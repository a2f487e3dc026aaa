// The firm's accounting parameters rules.
#include "dossier/admin/ParametresCabinet.h"

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/memtable/MemTable.h"
#include "dossier/SecuriteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/startup/U_UtilsDiversHerites.h"

namespace kel {

namespace {

// The web copy lives on a MySQL server, whose catalogue answers; any other store is asked to read the table.
bool TablePresente(TKELDataBase& Base, const std::string& Table) {
  try {
    return KELBdd::ExisteTable(Base, Table);
  } catch (const std::exception&) {
    // A failed catalogue lookup is not yet a "no": the query is then tried on the table itself.
    // Its rows are not looked at, so an empty table counts as present as long as the query is
    // created without an exception.
    try {
      KELBdd::CreerRequete(Base, "SELECT TOP 1 * FROM " + Table);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
}

}  // namespace

// Text that does not convert gives 0, which is below 75 and so falls under the same refusals as a
// threshold that is too low. " 80 " reads as 80 because the text is trimmed first; "abc" and an
// empty edit read as 0.
int TRegleParametresCabinet::Seuil(const std::string& Texte) {
  int32_t n = 0;
  return TryStrToInt(Trim(Texte), n) ? n : 0;
}

bool TRegleParametresCabinet::SeuilRefuseEnSortie(const std::string& Texte) {
  const int s = Seuil(Texte);
  return s < 75 || s > 100;
}

// With the edit disabled, "50" or an empty text passes, since the lower bound is not applied;
// "120" is refused in both cases. With it enabled, the accepted range is the same as in
// SeuilRefuseEnSortie, both ends included.
bool TRegleParametresCabinet::SeuilRefuseALaFermeture(bool SeuilActif, const std::string& Texte) {
  const int s = Seuil(Texte);
  return (SeuilActif && s < 75) || s > 100;
}

bool TRegleParametresCabinet::OGAVisible(const std::string& TypeCabinet, bool ViseurConventionne) {
  return TypeCabinet == "O" || (TypeCabinet == "C" && ViseurConventionne);
}

// Reading and writing share CleMotDePasseCabinet. Changing the key on one side only would make
// stored passwords unreadable, and EcrireMotDePasseScrap would then see a difference on its
// comparison.
std::string TRegleParametresCabinet::LireMotDePasseScrap(const TMemTable& CabinetParametre) {
  return DecrypterMotDePasse(CabinetParametre.FieldByName("CAB_MDP_SCRAP").AsString(), CleMotDePasseCabinet);
}

bool TRegleParametresCabinet::EcrireMotDePasseScrap(TMemTable& CabinetParametre, const std::string& Clair) {
  // The comparison is made on clear texts, before the row is touched, so an unchanged password
  // neither opens an edit nor rewrites the field.
  if (LireMotDePasseScrap(CabinetParametre) == Clair) return false;
  // Edit is called only from outside edit and insert, so that a row being inserted stays an
  // insertion. Nothing is posted here: the caller must do it, as Fermer does.
  if (CabinetParametre.State() != dsEdit && CabinetParametre.State() != dsInsert) CabinetParametre.Edit();
  CabinetParametre.FieldByName("CAB_MDP_SCRAP").SetAsString(CrypterMotDePasse(Clair, CleMotDePasseCabinet, false));
  return true;
}

// The suffix is appended to both column names: "_AC" clears ARBOGED_ID_AC and ARBOGED_CH_AC. The
// row is posted at once, together with any other field edits pending on it.
void TRegleParametresCabinet::ViderPlanClassement(TMemTable& CabinetParametre, const std::string& Suffixe) {
  if (CabinetParametre.State() != dsEdit && CabinetParametre.State() != dsInsert) CabinetParametre.Edit();
  CabinetParametre.FieldByName("ARBOGED_ID" + Suffixe).SetAsInteger(-1);
  CabinetParametre.FieldByName("ARBOGED_CH" + Suffixe).SetAsString("");
  CabinetParametre.Post();
}

void TRegleParametresCabinet::CopierLibellesAbregesWeb(TKELDataBase& Web, const TMemTable& CabinetParametre) {
  if (!TablePresente(Web, "LIBELLE_ABREGE")) return;
  std::string colonnes, valeurs;
  // Both lists are built in the same pass so that the nth value faces the nth column. The
  // separator is left out for i = 0, which gives "LIB_ABR_0, LIB_ABR_1" and so on up to 9.
  for (int i = 0; i <= 9; ++i) {
    colonnes += Format("%sLIB_ABR_%d", i ? ", " : "", i);
    // The abbreviations keep their trailing blanks.
    valeurs += (i ? ", " : "") +
               KELValSQLJet::Instance().Texte(CabinetParametre.FieldByName(Format("CAB_LA%d", i)).AsString());
  }
  // The delete and the insert stand or fall together: a failed insert would leave the copy without labels.
  Web.DebutBlocTransactionnel(false);
  try {
    KELBdd::ExecuterSQL(Web, "DELETE FROM LIBELLE_ABREGE");
    KELBdd::ExecuterSQL(Web, "INSERT INTO LIBELLE_ABREGE (" + colonnes + ") VALUES (" + valeurs + ")");
  } catch (...) {
    // The exception goes on after the rollback, so the caller does not take the copy for done.
    Web.AnnulerBlocTransactionnel();
    throw;
  }
  Web.FinBlocTransactionnel();
}

void TRegleParametresCabinet::Fermer(TMemTable& CabinetParametre, TMemTable* Parametrage,
                                     const TFermetureParametresCabinet& Fermeture) {
  const auto enEdition = [](const TMemTable& t) { return t.State() == dsEdit || t.State() == dsInsert; };
  // The raw texts are compared but the trimmed one is stored. A changed mask puts the row in edit,
  // so the next block then runs for it too and posts it.
  if (Fermeture.MasqueSaisi != Fermeture.MasqueOuverture) {
    if (!enEdition(CabinetParametre)) CabinetParametre.Edit();
    CabinetParametre.FieldByName("CAB_MASQ_LIBELLE").SetAsString(Trim(Fermeture.MasqueSaisi));
  }
  // The password and the account are written only if the row is in edit at this point, through the
  // window or through the mask above; otherwise their values are left aside.
  if (enEdition(CabinetParametre)) {
    EcrireMotDePasseScrap(CabinetParametre, Fermeture.MotDePasseScrap);
    if (CabinetParametre.FieldByName("CPT_CODE_VENTIL_AUTO").AsString() != Fermeture.CompteVentilation)
      CabinetParametre.FieldByName("CPT_CODE_VENTIL_AUTO").SetAsString(Fermeture.CompteVentilation);
    CabinetParametre.Post();
  }
  // PARAMETRAGE may be null, and is posted only if it has an edit or an insertion pending.
  if (Parametrage && enEdition(*Parametrage)) Parametrage->Post();
  if (Fermeture.Web) CopierLibellesAbregesWeb(*Fermeture.Web, CabinetParametre);
  EcrireOptionsBanque(Fermeture.DesactiverDoublons, Fermeture.DesactiverAffectation);
}

void TRegleParametresCabinet::EcrireOptionsBanque(bool DesactiverDoublons, bool DesactiverAffectation) {
  const KELValSQL& jet = KELValSQLJet::Instance();
  // The commons an installation makes hold no row yet: an update alone would store nothing and say nothing. Both
  // switches off are what a missing row reads as: no row is made for them.
  if (KELBdd::CompterNbEnregRequete("DB_C_COMMUN", "SELECT PAR_KEL_BQ_DOUBLON FROM PARAMETRES_APPLICATION") == 0) {
    // With no row, true and false lead to the INSERT, while false and false leave the table empty.
    if (!DesactiverDoublons && !DesactiverAffectation) return;
    KELBdd::ExecuterSQL("DB_C_COMMUN", Format("INSERT INTO PARAMETRES_APPLICATION (PAR_KEL_BQ_DOUBLON, PAR_KEL_BQ_AFFECT) "
                                              "VALUES (%s, %s)",
                                              jet.Booleen(DesactiverDoublons), jet.Booleen(DesactiverAffectation)));
    return;
  }
  // Once a row exists, two false values must be written as well, to replace a switch stored as
  // true earlier. There is no WHERE: the switches are common to the whole table.
  KELBdd::ExecuterSQL("DB_C_COMMUN", Format("UPDATE PARAMETRES_APPLICATION SET PAR_KEL_BQ_DOUBLON = %s, "
                                            "PAR_KEL_BQ_AFFECT = %s",
                                            jet.Booleen(DesactiverDoublons), jet.Booleen(DesactiverAffectation)));
}

}  // namespace kel
