// The business and land tax tool (see TaxePro.h).
#include "yearend/taxepro/TaxePro.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "accounting/ValeursRevision.h"
#include "booklet/engine/U_Generation.h"
#include "data/memtable/MemTable.h"
#include "data/U_KELDAL.h"
#include "foundation/KELFichier.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "dossier/DataModuleBDDCompta.h"
#include "reports/LiaisonExcel.h"
#include "dossier/context/Monnaies.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/framework/AnaCptCharge.h"

namespace kel {

namespace {

// Texts concatenated into the SQL of this code go through its Texte. The other statements bind
// their values as parameters instead.
const KELValSQL& Jet() { return KELValSQLJet::Instance(); }

// Initialised by position, so the order of the values must follow the members of TModeTaxePro,
// here and in ModeFonciere. Both taxes share the table TAXE_PRO: the letter is the TP_TYPE of
// their rows, and the reference finds their entry again in ECRITURE and their rows in
// ORI_ANA_CPT_CHG.
const TModeTaxePro ModePro{coTaxePro,
                           "P",
                           "ORI_RTXP",
                           "RTXP",
                           "TP_TYPE = 'P'",
                           "TP_PARAM",
                           "TPP_CHG_PAY",
                           "TPP_CHG_AVA",
                           "TPP_RAC_CHG",
                           "Taxe pro.",
                           "Taxe professionnelle",
                           "Rapprochement taxe professionnelle",
                           "Taxe professionnelle au "};
const TModeTaxePro ModeFonciere{coTaxeFonciere,
                                "F",
                                "ORI_RTXF",
                                "RTXF",
                                "TP_TYPE = 'F'",
                                "TF_PARAM",
                                "TFP_CHG_PAY",
                                "TFP_CHG_AVA",
                                "TFP_RAC_CHG",
                                "Taxe Fon.",
                                "Taxe foncière",
                                "Rapprochement taxe foncière",
                                "Taxe foncière au "};

Currency Montant(TKELQuery& Q, const char* Champ) {
  // A NULL amount counts as 0. A row just inserted by AjouterEtablissementTP has no amounts yet,
  // so this is an ordinary case.
  return Q.FieldByName(Champ).IsNull() ? Currency() : Currency::DepuisDouble(Q.FieldByName(Champ).AsFloat());
}

// The land tax's firm row is the one of the dossier's chart.
TFiltreCabinet FiltreCabinet(const TModeTaxePro& Mode) {
  // The business tax gets the default filter.
  if (Mode.Code == coTaxeFonciere) return {"TFP_UTIL_NPC", DossierSousNPC(), true};
  return {};
}

// The memo's lines, each trimmed, empty ones left out.
std::vector<std::string> Lignes(const std::string& Memo) {
  // "6351\r\n 63512 " gives "6351" and "63512": the \n after a \r closes an empty line, which
  // finir drops, so both styles of line end work.
  std::vector<std::string> r;
  std::string cour;
  const auto finir = [&] {
    const std::string l = Trim(cour);
    if (!l.empty()) r.push_back(l);
    cour.clear();
  };
  for (char c : Memo) {
    if (c == '\r' || c == '\n') finir();
    else cour += c;
  }
  // The last line has no line end after it, so it must be closed here or it would be lost.
  finir();
  return r;
}

// The first N characters (not bytes) of a UTF-8 text.
std::string Debut(const std::string& Texte, size_t N) {
  // i counts bytes and n counts characters. For "été" and N = 2 the result is the 3 bytes of "ét",
  // so a cut never falls inside an accented letter.
  size_t i = 0;
  for (size_t n = 0; i < Texte.size() && n < N; ++n) {
    // The lead byte is passed first, then its continuation bytes, those of the form 10xxxxxx.
    ++i;
    while (i < Texte.size() && (static_cast<unsigned char>(Texte[i]) & 0xC0) == 0x80) ++i;
  }
  return Texte.substr(0, i);
}

// Both lines of one part: d > 0 to pay, d < 0 paid in advance, 0 nothing.
// A line of the entry; a line the generator refuses is named in Refusees (when given).
void Ligne(std::vector<std::string>* Refusees, bool Accepte, const std::string& Libelle,
           const std::string& Compte) {
  // The line has already been submitted to the generator when this runs, since the call is an
  // argument. A refusal therefore stops nothing: it is noted, and the caller goes on with the next
  // line. Without a list the refusal goes unnoticed.
  if (!Accepte && Refusees)
    Refusees->push_back(Format("Ligne ignorée : \"%s\" sur le compte \"%s\"", Trim(Libelle).c_str(), Compte.c_str()));
}

// Adds the two lines of one establishment for one year. The sign of D chooses the case: 500 puts
// 500 on the charge account against the accrued charges account, while -200 puts 200 on the
// prepaid charges account against the charge account. Both lines carry the same positive amount in
// opposite amount columns, so the pair balances as long as neither is refused.
void AjouterPart(TGenererEcritureAssistant& Gen, const TModeTaxePro& Mode, const TParametresTP& Par, int Jour, int Annee,
                 const TEtablissementTP& E, const std::string& Charge, Currency D, std::vector<std::string>* Refusees) {
  // An establishment that is exactly settled adds no line, which also keeps zero amounts out of
  // the entry.
  if (D == Currency()) return;
  if (D > Currency()) {
    const std::string libelle = Format("%s %d %s à payer ", Mode.MotTaxe, Annee, E.Code.c_str());
    Ligne(Refusees, Gen.AjouterLigne(Jour, "", libelle, D, Currency(), Charge, "", 0, "", "", -1), libelle, Charge);
    Ligne(Refusees,
          Gen.AjouterLigne(Jour, "", libelle, Currency(), D, Par.ChargesAPayer, taoChargeAPayer, Mode.Code, D, false, 0, 0, "", 0, "", false, ""),
          libelle, Par.ChargesAPayer);
  } else {
    // The amount is turned positive here. The column it is passed in gives the direction, not its
    // sign.
    const Currency m = Currency() - D;
    const std::string libelle = Format("T%s const. d'avance %d %s à payer ", Mode.Lettre, Annee, E.Code.c_str());
    Ligne(Refusees,
          Gen.AjouterLigne(Jour, "", libelle, m, Currency(), Par.ChargesAvance, taoChargeConstateAvance, Mode.Code, m, false, 0, 0, "", 0, "", false, ""),
          libelle, Par.ChargesAvance);
    Ligne(Refusees, Gen.AjouterLigne(Jour, "", libelle, Currency(), m, Charge, "", 0, "", "", -1), libelle, Charge);
  }
}

}  // namespace

// An unknown code throws instead of falling back on one of the taxes, because the mode decides
// which rows are read, replaced and deleted.
const TModeTaxePro& ModeTaxePro(TCodeORI Code) {
  if (Code == coTaxePro) return ModePro;
  if (Code == coTaxeFonciere) return ModeFonciere;
  throw EGestion("Mode de taxe inconnu.");
}

namespace {
// Filtre goes into the WHERE clause as it stands, so callers build it with quoted texts. The rows
// come back in the store's own order of codes, which can differ from the order of std::string.
std::vector<TEtablissementTP> Etablissements(const std::string& Filtre) {
  std::vector<TEtablissementTP> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM TAXE_PRO WHERE " + Filtre + " ORDER BY TP_ETA_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    TEtablissementTP e;
    e.Code = q->FieldByName("TP_ETA_CODE").AsString();
    e.Type = q->FieldByName("TP_TYPE").AsString();
    e.RaisonSociale = q->FieldByName("TP_ETA_RS").AsString();
    // Trimmed on reading, so that an account made of blanks counts as empty and PreparerEcritureTP
    // falls back on the default account.
    e.CompteCharge = Trim(q->FieldByName("TP_CPT_CHG").AsString());
    // A missing prorata is 0 twelfths, not 12: the part of the year is then 0 until a prorata is
    // entered.
    e.Prorata = q->FieldByName("TP_PRORATA").IsNull() ? 0 : q->FieldByName("TP_PRORATA").AsInteger();
    e.MtN = Montant(*q, "TP_MT_N");
    e.DejPayN = Montant(*q, "TP_DEJ_PAY_N");
    e.MtN_1 = Montant(*q, "TP_MT_N_1");
    e.DejPayN_1 = Montant(*q, "TP_DEJ_PAY_N_1");
    e.Acompte = Montant(*q, "TP_ACOMPTE");
    r.push_back(std::move(e));
  }
  return r;
}
}  // namespace

std::vector<TEtablissementTP> EtablissementsTP(const TModeTaxePro& Mode) { return Etablissements("TP_TYPE = " + Jet().Texte(Mode.Lettre)); }

// "#DOS" is a stored marker for the dossier's own establishment. It is replaced for display, and
// the stored code remains the key for saving and deleting.
std::string CodeAffichageTP(const std::string& Code) { return Code == "#DOS" ? CodeDossierEnCours() : Code; }

// Returns true when a row was written. False means either that the establishment is not stored for
// this tax or that nothing changed. The name is neither compared nor saved, so a change of
// RaisonSociale alone has no effect here.
bool EnregistrerEtablissementTP(const TModeTaxePro& Mode, const TEtablissementTP& E) {
  const std::vector<TEtablissementTP> stockes =
      Etablissements("(TP_TYPE = " + Jet().Texte(Mode.Lettre) + ") AND (TP_ETA_CODE = " + Jet().Texte(E.Code) + ")");
  if (stockes.empty()) return false;
  const TEtablissementTP& s = stockes.front();
  // The stored account was trimmed when read, so the new one is trimmed too: "63511 " against
  // "63511" is no change.
  if (s.MtN == E.MtN && s.DejPayN == E.DejPayN && s.MtN_1 == E.MtN_1 && s.DejPayN_1 == E.DejPayN_1 && s.Acompte == E.Acompte &&
      s.Prorata == E.Prorata && s.CompteCharge == Trim(E.CompteCharge))
    return false;
  // The last argument leaves the query unexecuted so that the parameters can be set first; ExecSQL
  // then runs it. The statements below that bind parameters follow the same pattern.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION",
      "UPDATE TAXE_PRO SET TP_MT_N = :MTN, TP_DEJ_PAY_N = :DPN, TP_MT_N_1 = :MTN1, TP_DEJ_PAY_N_1 = :DPN1, TP_ACOMPTE = :ACP, "
      "TP_PRORATA = :PRO, TP_CPT_CHG = :CPT WHERE (TP_ETA_CODE = :CODE) AND (TP_TYPE = :TYPE)",
      false);
  q->ParamByName("MTN").SetAsCurrency(E.MtN);
  q->ParamByName("DPN").SetAsCurrency(E.DejPayN);
  q->ParamByName("MTN1").SetAsCurrency(E.MtN_1);
  q->ParamByName("DPN1").SetAsCurrency(E.DejPayN_1);
  q->ParamByName("ACP").SetAsCurrency(E.Acompte);
  q->ParamByName("PRO").SetAsInteger(E.Prorata);
  q->ParamByName("CPT").SetAsString(Trim(E.CompteCharge));
  q->ParamByName("CODE").SetAsString(E.Code);
  q->ParamByName("TYPE").SetAsString(Mode.Lettre);
  q->ExecSQL();
  return true;
}

int NbEcrituresTP(const TModeTaxePro& Mode) {
  return KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = " + Jet().Texte(Mode.Reference));
}

// Splits the balances of both years into "to pay" and "paid in advance". With 1200 for N, a
// prorata of 6 and 700 already paid, the part is 600 and the balance -100, so ConstAvaN is 100 and
// APayerN keeps its initial value.
TMontantsTP MontantsAffichesTP(const TEtablissementTP& E) {
  TMontantsTP m;
  // Not rounded to two decimals here, unlike PartExerciceTP, which the entry uses. The
  // multiplication comes before the division because Prorata / 12 alone would be an integer
  // division, giving 0 for 7 months.
  m.PartExercice = Currency::DepuisBrut(E.MtN.Brut() * E.Prorata / 12);
  const Currency v = m.PartExercice - E.DejPayN, w = SoldeN_1TP(E);
  if (v > Currency()) m.APayerN = v;
  else m.ConstAvaN = Currency() - v;
  if (w > Currency()) m.APayerN_1 = w;
  else m.ConstAvaN_1 = Currency() - w;
  return m;
}

// The comparison is on the codes as texts: "10" comes before "9". Equal bounds are accepted and
// select one establishment.
std::string VerifierPlageTP(const std::string& Debut, const std::string& Fin) {
  return Fin < Debut ? "L'établissement début est supérieur à l'établissement fin !" : "";
}

std::vector<TEtablissementTP> EtablissementsPlageTP(const TModeTaxePro& Mode, const std::string& Debut, const std::string& Fin) {
  // The range is compared here too: the stores do not all sort texts as the code does.
  std::vector<TEtablissementTP> r;
  // Both bounds are included. Moving the elements out is fine because the vector is a temporary
  // that lives until the loop ends.
  for (TEtablissementTP& e : Etablissements("(TP_TYPE = " + Jet().Texte(Mode.Lettre) + ")"))
    if (!(e.Code < Debut) && !(Fin < e.Code)) r.push_back(std::move(e));
  return r;
}

// Prorata is a number of twelfths. 1000 over 7 months gives 583.333..., rounded to 583.33, so the
// entry is made on whole cents.
Currency PartExerciceTP(Currency MtN, int Prorata) {
  return KELFormater::ArrondiDecimal(Currency::DepuisBrut(MtN.Brut() * Prorata / 12), 2);
}

// Uses the same rounded difference as the N part of PreparerEcritureTP, so these columns agree
// with the entry. A zero balance goes through the else branch and leaves 0 on the prepaid side.
TColonnesTP ColonnesTP(const TEtablissementTP& E) {
  const Currency d = PartExerciceTP(E.MtN, E.Prorata) - E.DejPayN;
  TColonnesTP c;
  if (d > Currency()) c.APayer = d;
  else c.ConstAva = Currency() - d;
  return c;
}

// The whole tax of the previous year counts, without prorata, and the instalment is deducted from
// it alone: 1200 - 300 - 700 leaves 200 to pay. A negative result is an amount paid in advance.
Currency SoldeN_1TP(const TEtablissementTP& E) { return E.MtN_1 - E.Acompte - E.DejPayN_1; }

// Joins the memo's lines with semicolons: "6351" and "63512" on two lines give "6351;63512".
std::string TParametresTP::ListeRacines() const {
  std::string r;
  for (const std::string& l : Lignes(Racines)) r += (r.empty() ? "" : ";") + l;
  return r;
}

// The order of the memo matters: its first non-empty line, completed with zeros, is the account
// for establishments that have none of their own. An empty memo gives an empty account.
std::string TParametresTP::CompteChargeDefaut() const {
  const std::vector<std::string> l = Lignes(Racines);
  return l.empty() ? std::string() : CompleterZerosCompte(l.front());
}

TParametresTP ParametresTP(const TModeTaxePro& Mode) {
  const TFiltreCabinet f = FiltreCabinet(Mode);
  TParametresTP p;
  p.ChargesAPayer = LireValeurDossierCompte(Mode.TablePar, Mode.ChampPay, nullptr, f);
  p.ChargesAvance = LireValeurDossierCompte(Mode.TablePar, Mode.ChampAva, nullptr, f);
  // The memo is formatted before it is kept, and Lignes then splits it on its line ends.
  p.Racines = KELMemo::Formater(LireValeurDossierTexte(Mode.TablePar, Mode.ChampRac, nullptr, f));
  return p;
}

// Returns false when the establishment does not exist for this tax. The row of the other tax under
// the same code is left alone, because both deletes are limited by the mode.
bool SupprimerEtablissementTP(const TModeTaxePro& Mode, const std::string& Code) {
  const std::string filtre = "(TP_ETA_CODE = " + Jet().Texte(Code) + ") AND (TP_TYPE = " + Jet().Texte(Mode.Lettre) + ")";
  if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT TP_ETA_CODE FROM TAXE_PRO WHERE " + filtre) == 0) return false;
  // The establishment and its analytic rows go in one write block. Terminer comes after both
  // deletes, so that the block is not completed with analytic rows left behind for a code that is
  // gone.
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TAXE_PRO WHERE " + filtre);
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM ORI_ANA_CPT_CHG WHERE (ORC_CODE_ORI = " + Jet().Texte(Mode.Reference) +
                                           ") AND (ORC_AUTRE_INFO = " + Jet().Texte(Code) + ")");
  bloc.Terminer();
  return true;
}

std::string AjouterEtablissementTP(const TModeTaxePro& Mode, const std::string& Code, const std::string& Nom) {
  // The code is trimmed, upper-cased and cut before the duplicate check: " abcde " becomes "ABCD",
  // and "abcdf" typed later is then refused as existing.
  const std::string code = Debut(UpperCase(Trim(Code)), 4);
  if (code.empty()) return "Veuillez renseigner un code dossier !";
  const std::string filtre = "(TP_ETA_CODE = " + Jet().Texte(code) + ") AND (TP_TYPE = " + Jet().Texte(Mode.Lettre) + ")";
  if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT TP_ETA_CODE FROM TAXE_PRO WHERE " + filtre) > 0)
    return "Le code établissement existe déjà !";
  // A blank name is replaced by the code, already cut to 4 characters. Otherwise the first 30
  // characters are kept.
  const std::string nom = Trim(Nom).empty() ? code : Debut(Nom, 30);
  try {
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TAXE_PRO (TP_ETA_CODE, TP_TYPE, TP_ETA_RS) VALUES (" + Jet().Texte(code) +
                                             ", " + Jet().Texte(Mode.Lettre) + ", " + Jet().Texte(nom) + ")");
  } catch (const std::exception&) {
    // Another session added the same establishment meanwhile: its key refused this one.
    if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT TP_ETA_CODE FROM TAXE_PRO WHERE " + filtre) > 0)
      return "Le code établissement existe déjà !";
    // With no such row in the table the failure has another cause, so it goes on to the caller
    // instead of being reported as a duplicate.
    throw;
  }
  return {};
}

// Without a row, or with a blank code in it, payroll is looked for under the current dossier. An
// empty stored code thus means "the same dossier".
std::string DossierPaieTP() {
  std::string code;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TPP_DOS_PAIE FROM TP_PARAM");
  if (!q->Eof()) code = Trim(q->FieldByName("TPP_DOS_PAIE").AsString());
  return code.empty() ? CodeDossierEnCours() : UpperCase(code);
}

// TP_PARAM is handled as a table of one row: the UPDATE has no WHERE clause, and a row is inserted
// when there is none. Updating in place also leaves the row's other columns as they were.
void EcrireDossierPaieTP(const std::string& Code) {
  const std::string v = Jet().Texte(UpperCase(Trim(Code)));
  if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT TPP_DOS_PAIE FROM TP_PARAM") == 0)
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TP_PARAM (TPP_DOS_PAIE) VALUES (" + v + ")");
  else
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TP_PARAM SET TPP_DOS_PAIE = " + v);
}

namespace {
// The code is used to find a file, so an empty one, or one with a path separator or "..", is
// rejected before a path is built from it.
bool CodeDossierSur(const std::string& Code) {
  return !Code.empty() && Code.find('/') == std::string::npos && Code.find('\\') == std::string::npos && Code.find("..") == std::string::npos;
}
}  // namespace

// An empty result covers both a rejected code and a file that does not exist; callers test for
// that alone.
std::string FichierPaieTP(const std::string& DossierPaie, int Annee) {
  if (!CodeDossierSur(DossierPaie)) return {};
  const std::string f = FichierPaieDossier(DossierPaie, Annee);
  return KELFichier::Existe(f) ? f : std::string();
}

bool BasePaieExerciceTP(const std::string& DossierPaie) {
  if (FinExercice() == 0 || DebutExercice() == 0) return false;
  int fy = 0, dy = 0, m = 0, j = 0;
  DecodeDate(FinExercice(), fy, m, j);
  DecodeDate(DebutExercice(), dy, m, j);
  // Goes back from the closing year to the opening year. An exercise from 01/07/2023 to 30/06/2024
  // tries 2024, then 2023, and stops at the first file found.
  for (int a = fy; a >= dy; --a)
    if (!FichierPaieTP(DossierPaie, a).empty()) return true;
  return false;
}

// Opens the payroll file on a connection of its own, apart from the dossier's bases. A failure to
// open becomes a message naming the file, while an error in the query itself reaches the caller
// unchanged.
std::vector<TEtablissementPaieTP> LireEtablissementsPaieTP(const std::string& Fichier, const std::string& DossierPaie) {
  TKELDataBase base;
  base.SetDatabaseName("DB_RECUP_PAIE");
  try {
    InitBDD(&base, Fichier, false, "", CodeCabinetEnCours(), DossierPaie, false, false);
  } catch (const std::exception&) {
    throw EGestion(Format("Erreur de connexion à la base %s !", Fichier.c_str()));
  }
  std::vector<TEtablissementPaieTP> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(base, "SELECT ETA_CODE, ETA_RS FROM ETABLISSEMENT");
  for (q->First(); !q->Eof(); q->Next()) r.push_back({q->FieldByName("ETA_CODE").AsString(), q->FieldByName("ETA_RS").AsString()});
  // The query is released before its connection is closed, because it works on that base.
  q.reset();
  base.SetConnected(false);
  return r;
}

// Always works on the business tax rows. Ecraser first deletes them all, with their amounts and
// accounts; without it a known code just gets its new name and keeps its figures. The result
// counts the establishments processed, whether updated or inserted.
int RecupererEtablissementsPaieTP(const std::vector<TEtablissementPaieTP>& Paie, bool Ecraser) {
  const std::string p = Jet().Texte("P");
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  if (Ecraser) KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TAXE_PRO WHERE TP_TYPE = " + p);
  int n = 0;
  for (const TEtablissementPaieTP& e : Paie) {
    const std::string code = Jet().Texte(e.Code), nom = Jet().Texte(e.RaisonSociale);
    // Checked inside the loop, so a code that appears twice in Paie is inserted once and then
    // updated, though it counts twice.
    if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT TP_ETA_CODE FROM TAXE_PRO WHERE (TP_ETA_CODE = " + code + ") AND (TP_TYPE = " + p + ")") > 0)
      KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TAXE_PRO SET TP_ETA_RS = " + nom + " WHERE (TP_ETA_CODE = " + code + ") AND (TP_TYPE = " + p + ")");
    else
      KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TAXE_PRO (TP_ETA_CODE, TP_TYPE, TP_ETA_RS) VALUES (" + code + ", " + p + ", " + nom + ")");
    ++n;
  }
  bloc.Terminer();
  return n;
}

std::string VerificationTP() {
  if (DateRevision() == 0) return "La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !";
  if (Trim(JournalRevision()).empty()) return "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !";
  return {};
}

// Fills Gen without generating anything. The revision date and journal must be set beforehand,
// which is what VerificationTP checks. The entry is opened before any line is added. Each
// establishment then gives up to two pairs of lines, N and N-1, both dated on the revision day.
void PreparerEcritureTP(TGenererEcritureAssistant& Gen, const TModeTaxePro& Mode, bool PartN, bool PartN_1,
                        std::vector<std::string>* Refusees) {
  int an = 0, mois = 0, jour = 0;
  DecodeDate(DateRevision(), an, mois, jour);
  Gen.MultiEcriture = false;
  Gen.InitEcriture(an, mois, MonnaieDossier(), JournalRevision(), true, Mode.Reference);
  const TParametresTP par = ParametresTP(Mode);
  const std::string defaut = par.CompteChargeDefaut();
  for (const TEtablissementTP& e : EtablissementsTP(Mode)) {
    const std::string charge = e.CompteCharge.empty() ? defaut : e.CompteCharge;
    if (PartN) AjouterPart(Gen, Mode, par, jour, an, e, charge, PartExerciceTP(e.MtN, e.Prorata) - e.DejPayN, Refusees);
    // The label carries the previous year, but the day and month of the entry remain those of the
    // revision date.
    if (PartN_1) AjouterPart(Gen, Mode, par, jour, an - 1, e, charge, SoldeN_1TP(e), Refusees);
  }
  Gen.SousTitre = Mode.SousTitre;
  Gen.NumeroEcritureEuro = ChercherEcritureParReference(Mode.Reference, true);
  Gen.SetFctCode(Mode.FctCode);
  Gen.SetCodeORI(Mode.Code);
  Gen.SetTitreRapprochement(Mode.TitreRapprochement);
}

bool PartNAutoriseeTP(const TModeTaxePro& Mode) { return RenvoitDatesColonnes(Mode.Reference).Gris; }

// The N-1 part is always asked for, and the N part depends on PartNAutoriseeTP. A refusal is not
// thrown: it is handed to GenererAutoOuMessage, which is told at the same time not to generate.
// Exceptions other than EGestion still reach the caller.
std::unique_ptr<TORIGenRetour> GenererEcritureTFAuto(bool SaisieAnaAuto) {
  const TModeTaxePro& mode = ModeTaxePro(coTaxeFonciere);
  TGenererEcritureAssistant gen;
  std::string refus = VerificationTP();
  // A revision journal the entry cannot be made on is this run's refusal: the mass generation goes on with the
  // other assistants.
  if (refus.empty()) try {
      PreparerEcritureTP(gen, mode, PartNAutoriseeTP(mode), true);
    } catch (const EGestion& e) {
      refus = e.Message();
    }
  return gen.GenererAutoOuMessage(refus.empty(), SaisieAnaAuto, refus);
}

// ---- The official forms' values ---------------------------------------------------------------------------------

std::vector<std::string> ClesRubriquesTP(const std::vector<std::string>& CodesChamps) {
  // Takes what follows the first semicolon: "CHAMP;NB_SAL" gives "NB_SAL". A code without a
  // semicolon or with nothing after it is skipped, and a repeated key keeps its first place.
  std::vector<std::string> r;
  for (const std::string& c : CodesChamps) {
    const size_t p = c.find(';');
    const std::string cle = Trim(p == std::string::npos ? std::string() : c.substr(p + 1));
    if (!cle.empty() && std::find(r.begin(), r.end(), cle) == r.end()) r.push_back(cle);
  }
  return r;
}

bool CleExisteTP(const std::string& Cle) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TP_CODE FROM TP_BDX WHERE TP_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsString(Cle);
  q->Open();
  return !q->Eof();
}

// Can be run again without harm to stored values, since existing keys are skipped. It has to come
// before EcrireTexteTP and EcrireValeurTP, which update rows and insert none.
void CreerClesTP(const std::vector<std::string>& Cles) {
  for (const std::string& c : Cles) {
    if (CleExisteTP(c)) continue;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "INSERT INTO TP_BDX (TP_CODE) VALUES (:CODE)", false);
    q->ParamByName("CODE").SetAsString(c);
    q->ExecSQL();
  }
}

// A key with no row in TP_BDX is silently ignored. EcrireTextes1003TP relies on this to write its
// texts without knowing which keys the form uses.
void EcrireTexteTP(const std::string& Cle, const std::string& Texte) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "UPDATE TP_BDX SET TP_TEXTE = :TEXTE WHERE TP_CODE = :CODE", false);
  q->ParamByName("TEXTE").SetAsString(Texte);
  q->ParamByName("CODE").SetAsString(Cle);
  q->ExecSQL();
}

void EcrireValeurTP(const std::string& Cle, Currency Valeur) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "UPDATE TP_BDX SET TP_VALEUR = :VALEUR WHERE TP_CODE = :CODE", false);
  q->ParamByName("VALEUR").SetAsCurrency(Valeur);
  q->ParamByName("CODE").SetAsString(Cle);
  q->ExecSQL();
}

void EcrireTextes1003TP() {
  EcrireTexteTP("NB_COM", "1");
  // The floor drops the time of day held in the fraction of the date value.
  EcrireTexteTP("DATE", DateToStr(std::floor(Now())));
  for (const auto& [cle, regroupement] : {std::pair{"NB_SAL", "BIC_2058C_YP"}, std::pair{"APPRENTIS", "BIC_2058C_YPA"},
                                          std::pair{"HANDICAPE", "BIC_2058C_YPH"}}) {
    const Currency v = LireValeurExtraComptable(CodeStatRegroupement(regroupement), 0, -1);
    // A statistic that was not entered leaves the stored text untouched, whereas a real 0 is
    // written.
    if (v != MontantNonRenseigne) EcrireTexteTP(cle, KELFormater::Nombre(v, ktcNumerique));
  }
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT DOS_POSTAL, DOS_BUREAU FROM DOSSIER WHERE (CAB_CODE = :CAB) AND (DOS_CODE = :DOS)", false);
    q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
    q->ParamByName("DOS").SetAsString(CodeDossierEnCours());
    q->Open();
    if (!q->Eof()) {
      const std::string postal = Trim(q->FieldByName("DOS_POSTAL").AsString()), bureau = Trim(q->FieldByName("DOS_BUREAU").AsString());
      // "75001" gives "75".
      if (!postal.empty()) EcrireTexteTP("DPT", Debut(postal, 2));
      if (!bureau.empty()) {
        EcrireTexteTP("COM_IMP", bureau);
        EcrireTexteTP("VILLE", bureau);
      }
    }
  }
  TKELTable& par = *DataModuleBDDCompta().TablePARAMETRE();
  // The field is looked up with FindField and tested, so an inactive table or a missing column is
  // treated like an empty code: the lines about the recipient are skipped, and the texts above
  // stay written.
  const TField* cdi = par.Active() ? par.FindField("PAR_ID_CDI") : nullptr;
  const std::string code = cdi != nullptr ? Trim(cdi->AsString()) : std::string();
  if (code.empty()) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA",
      "SELECT DEST_LIB, DEST_NUM_VOIE, DEST_NOM_VOIE, DEST_CPLT, DEST_CP, DEST_VILLE, DEST_TEL, DEST_EMAIL FROM DESTINATAIRE WHERE DEST_CODE = :CODE",
      false);
  q->ParamByName("CODE").SetAsString(code);
  q->Open();
  if (q->Eof()) return;
  const auto champ = [&](const char* Nom) { return q->FieldByName(Nom).AsString(); };
  EcrireTexteTP("DECL_ADR1", champ("DEST_LIB"));
  EcrireTexteTP("DECL_COMPL", Trim(champ("DEST_NUM_VOIE")) + " " + Trim(champ("DEST_NOM_VOIE")));
  EcrireTexteTP("DECL_ADR2", champ("DEST_CPLT"));
  EcrireTexteTP("DECL_CP", champ("DEST_CP"));
  EcrireTexteTP("DECL_ADR3", champ("DEST_VILLE"));
  EcrireTexteTP("TEL", champ("DEST_TEL"));
  EcrireTexteTP("MEL", champ("DEST_EMAIL"));
}

// Runs the regrouping engine on one period, from the start of the exercise to the revision date,
// and stores each result in TP_BDX.
void CalculerRegroupementsTP(const std::vector<std::string>& CodesChamps) {
  TGenerationES g;
  g.SansProgression = true;
  TPeriodes p{};
  p[0] = TPeriode{DebutExercice(), DateRevision()};
  g.SetPeriodes(p);
  for (const std::string& c : CodesChamps) {
    const size_t i = c.find(';');
    // Codes that begin with "TP_" are not regroupings to calculate, even when a key follows the
    // semicolon.
    if (i == std::string::npos || c.rfind("TP_", 0) == 0) continue;
    const std::string cle = Trim(c.substr(i + 1));
    if (!cle.empty() && std::find(g.FListeRegroup.begin(), g.FListeRegroup.end(), cle) == g.FListeRegroup.end()) g.FListeRegroup.push_back(cle);
  }
  if (g.FListeRegroup.empty()) return;
  g.ExecuterSansProgression();
  TMemTable* t = g.KbmMemTableTemp();
  if (t == nullptr) return;
  // The results are copied out of the engine's table before the first write, so the loop over that
  // table does not overlap the updates.
  std::vector<std::pair<std::string, Currency>> valeurs;
  for (t->First(); !t->Eof(); t->Next())
    valeurs.emplace_back(t->FieldByName("REG_CODE").AsString(),
                         t->FieldByName("N").IsNull() ? Currency() : Currency::DepuisDouble(t->FieldByName("N").AsFloat()));
  for (const auto& [code, valeur] : valeurs) {
    // The key is created first, because EcrireValeurTP would otherwise update nothing.
    CreerClesTP({code});
    EcrireValeurTP(code, valeur);
  }
}

std::vector<std::pair<std::string, Currency>> Montants1003TP() {
  static const std::vector<std::pair<int, std::vector<std::string>>> rangs = {
      {3, {"2151", "2152", "2153", "2154", "2155", "2156", "2157", "2158", "2159"}}, {4, {"2181"}}, {5, {"2182"}}, {6, {"2183", "2184"}}, {7, {"2186"}}};
  // By column 1 to 3: the key's stem and the relief coefficients, not leased then leased.
  static const char* const bases[3] = {"GB", "EQPT", "USINES"};
  static const double coefficients[3][2] = {{0.16, 1}, {0.08, 0.5}, {0.1066, 0.6667}};
  std::map<std::string, Currency> montants;
  // The first three slots are for the reference year and the two years before it, the fourth for
  // acquisitions from the threshold date on.
  Currency degrev[4];  // VL_DGVT1 to 3, VL_DGVT_PER
  const TDateTime revision = DateRevision();
  int ry = 0, rm = 0, rd = 0;
  DecodeDate(revision, ry, rm, rd);
  const TDateTime seuil = EncodeDate(2008, 10, 23);
  // From the threshold date on, the reference year stays 2008. With a revision on 31/12/2024,
  // assets of 2008 before 23/10 go to slot 0, those of 2007 to slot 1, those of 2006 to slot 2.
  // With a revision on 31/12/2007 the slots are 2007, 2006 and 2005.
  const int reference = revision < seuil ? ry : 2008;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO",
      "SELECT IM_NPCI, IM_COL_TP_1003, IM_NUM, IM_VAL_OR, IM_INTIT_ORIG_INT, IM_ECO_DUR, IM_MONNAIE, IM_DATE, IM_DEGREV_INVEST FROM IMMOBILISATIONS "
      "WHERE (IM_CODETP = :VRAI) AND (IM_DATE < :LENDEMAIN) AND (IM_ECO_DUR < 30) ORDER BY IM_NPCI, IM_COL_TP_1003",
      false);
  q->ParamByName("VRAI").SetAsBoolean(true);
  // Strictly before the next midnight, so an asset dated on the revision day counts even if its
  // date holds a time.
  q->ParamByName("LENDEMAIN").SetAsDateTime(std::floor(revision) + 1);
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string compte = q->FieldByName("IM_NPCI").AsString();
    int rang = 0;
    // The account's leading digits give the form row: 21830000 matches "2183" and goes to row 6.
    // An account that matches no root, such as 2185, keeps 0 and is skipped.
    for (const auto& [r, racines] : rangs) {
      for (const std::string& racine : racines)
        if (compte.rfind(racine, 0) == 0) rang = r;
      if (rang != 0) break;
    }
    if (rang == 0) continue;
    Currency a = Montant(*q, "IM_VAL_OR");
    const std::string monnaie = q->FieldByName("IM_MONNAIE").AsString();
    const TDateTime acquisition = q->FieldByName("IM_DATE").AsDateTime();
    // An amount in the other of francs and euros is converted into the dossier's currency.
    if (!monnaie.empty() && (monnaie[0] == 'E' || monnaie[0] == 'F') && monnaie[0] != MonnaieDossier())
      a = ConvertirFrancEuro(MonnaieDossier(), a, acquisition);
    // An asset with no quantity left is excluded from the bases and from the relief alike.
    if (!(QuantiteRestante(q->FieldByName("IM_NUM").AsString()) > Currency())) continue;
    const std::string colonne = Trim(q->FieldByName("IM_COL_TP_1003").AsString());
    const int c = colonne == "1" ? 0 : colonne == "2" ? 1 : colonne == "3" ? 2 : -1;
    if (c < 0) continue;
    const bool loue = !q->FieldByName("IM_INTIT_ORIG_INT").IsNull() && q->FieldByName("IM_INTIT_ORIG_INT").AsInteger() == 7;
    // The key joins origin, column and row: a leased asset of column 2 in row 6 adds to
    // "PL_EQPT6". The amount is added in full; the coefficients apply to the relief alone.
    montants[Format("%s_%s%d", loue ? "PL" : "PR", bases[c], rang)] += a;
    if (q->FieldByName("IM_DEGREV_INVEST").IsNull() || !q->FieldByName("IM_DEGREV_INVEST").AsBoolean()) continue;
    // For 10000 in column 2, the relief base is 800 when not leased and 5000 when leased.
    const Currency part = Currency::DepuisDouble(a.EnDouble() * coefficients[c][loue ? 1 : 0]);
    if (acquisition >= seuil) {
      degrev[3] += part;
    } else {
      int ay = 0, am = 0, ad = 0;
      DecodeDate(acquisition, ay, am, ad);
      const int k = reference - ay;
      // Older acquisitions fall outside the three slots and give no relief, though their amount is
      // already in the base.
      if (k >= 0 && k <= 2) degrev[k] += part;
    }
  }
  std::vector<std::pair<std::string, Currency>> r;
  // The list has a fixed order and length, 30 bases and 4 relief amounts, whatever assets exist.
  // The columns come out as GB, USINES, EQPT, hence the 0, 2, 1.
  for (int rang = 3; rang <= 7; ++rang)
    for (const char* prefixe : {"PR", "PL"})
      for (int c : {0, 2, 1}) {
        const std::string cle = Format("%s_%s%d", prefixe, bases[c], rang);
        // The map's operator[] creates an absent key with a zero amount, so a combination without
        // assets is returned as 0 instead of being left out.
        r.emplace_back(cle, montants[cle]);
      }
  for (int k = 0; k < 3; ++k) r.emplace_back(Format("VL_DGVT%d", k + 1), degrev[k]);
  r.emplace_back("VL_DGVT_PER", degrev[3]);
  return r;
}

}  // namespace kel
