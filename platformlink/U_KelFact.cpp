/*
 * Answers the invoice entry mode's questions, mostly by short queries on the accounting database
 * that RequeteFact opens and sets on the first row, so callers test Eof() before reading a field.
 * Other answers come from tables shared through the data modules or from a link created for that
 * one call. Nothing is remembered between calls except the asset numbering function, which must be
 * installed before an asset number is asked for. The asset part also writes, appending a proposed
 * asset to IMMOBILISATIONS once the setting and the asset's own data allow it.
 */
#include "platformlink/U_KelFact.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "assets/database/DataModuleBDDImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/FonctionsAccesClient.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "platformlink/NomDocumentJournal.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_KelFactMetier.h"
#include "platformlink/U_PlanClassement.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

const char* const BaseFact = "DB_D_COMPTA";

std::string LitteralFact(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

std::unique_ptr<TKELQuery> RequeteFact(const std::string& Requete, const std::string& Base = BaseFact) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Requete);
  q->First();
  return q;
}

bool BooleenFact(const TKELQuery& q, const char* Champ) {
  return !q.FieldByName(Champ).IsNull() && q.FieldByName(Champ).AsBoolean();
}

// Reads by position, the day at 0-1, the month at 3-4 and the year at 6-9, so "05/03/2024" gives
// 5, 3 and 2024. The separators are not looked at, and the ranges are left to
// ControlerDateEcriture.
bool LireDateFact(const std::string& Date, int& j, int& m, int& a) {
  if (utf8::Longueur(Date) < 10) return false;
  return TryStrToInt(utf8::Milieu(Date, 0, 2), j) && TryStrToInt(utf8::Milieu(Date, 3, 2), m) &&
         TryStrToInt(utf8::Milieu(Date, 6, 4), a);
}

}  // namespace

// A journal remembered for the type is returned as given, without a query. The result is empty
// when neither the query nor the table gives a journal.
std::string KELFact::DeterminerJournal(int32_t TypeJournal, const std::string& DernierJournalAC,
                                       const std::string& DernierJournalVE) {
  if (TypeJournal == 1 && !DernierJournalAC.empty()) return DernierJournalAC;
  if (TypeJournal == 2 && !DernierJournalVE.empty()) return DernierJournalVE;
  const bool web = AccesClientAvecFonctions();
  // Year times 100 plus month sorts by period: December 2023 gives 202312 and January 2024 gives
  // 202401, so the later month comes first. A plain sum would put 2023 + 12 ahead of 2024 + 1.
  auto q = RequeteFact(Format("SELECT TOP 1 JNL_CODE FROM JOURNAL WHERE JNL_NATURE = %d AND (JNL_TYPE = \"P\") %s ORDER "
                              "BY ((JNL_DER_ANNEE * 100) + JNL_DER_MOIS) DESC",
                              TypeJournal, std::string(web ? "AND JNL_IVOLTA = TRUE" : "")));
  if (!q->Eof()) return q->Fields()[0]->AsString();
  TKELTable& t = *DataModuleBDDCompta().TableJOURNAL();
  // The table is shared through the data module, so its filter and state are kept here and put
  // back on both ways out.
  const std::string filtre = t.Filter();
  const bool filtree = t.Filtered();
  std::string premier;
  try {
    if (web) {
      t.SetFiltered(false);
      t.SetFilter("JNL_IVOLTA = TRUE");
      t.SetFiltered(true);
    }
    // This last resort takes the first row that the filter in force lets through, whatever its
    // nature, and leaves the table's cursor there.
    t.First();
    if (!t.Eof()) premier = t.FieldByName("JNL_CODE").AsString();
  } catch (...) {
    // Put back before the exception goes on; otherwise the table would keep showing only the
    // JNL_IVOLTA journals.
    t.SetFiltered(false);
    t.SetFilter(filtre);
    t.SetFiltered(filtree);
    throw;
  }
  if (web) {
    t.SetFiltered(false);
    t.SetFilter(filtre);
    t.SetFiltered(filtree);
  }
  return premier;
}

bool KELFact::JournalComptatibleKELFact(const std::string& NomJournal) {
  auto q = RequeteFact("SELECT JNL_NATURE, JNL_TYPE FROM JOURNAL WHERE JNL_CODE = " + LitteralFact(NomJournal));
  if (q->Eof()) return false;
  const int32_t nature = q->FieldByName("JNL_NATURE").IsNull() ? 0 : q->FieldByName("JNL_NATURE").AsInteger();
  return (nature == 1 || nature == 2) && q->FieldByName("JNL_TYPE").AsString() == "P";
}

bool KELFact::JnlCompatibleKELFactPresent() {
  auto q = RequeteFact("SELECT JNL_CODE FROM JOURNAL");
  for (; !q->Eof(); q->Next())
    if (JournalComptatibleKELFact(q->FieldByName("JNL_CODE").AsString())) return true;
  return false;
}

bool KELFact::CompteTTCComptatibleKELFact(const std::string& NomCompte) {
  const char t = TypeCompte(NomCompte);
  return t == 'C' || t == 'F';
}

// A text that LireDateFact cannot read gives eeDateIncorrecte without the journal being consulted.
TErreurEcriture KELFact::MessageErreurEcriture(const std::string& Date, const std::string& Journal) {
  int j = 0, m = 0, a = 0;
  if (!LireDateFact(Date, j, m, a)) return eeDateIncorrecte;
  return ControlerDateEcriture(j, m, a, true, Journal);
}

bool KELFact::DateCompatibleKELFact(const std::string& Date, const std::string& Journal) {
  const TErreurEcriture e = MessageErreurEcriture(Date, Journal);
  return e == eeOk || e == eeSupN;
}

bool KELFact::CompteExiste(const std::string& NomCompte) {
  return !RequeteFact("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = " + LitteralFact(NomCompte))->Eof();
}

bool KELFact::CompteTVAIntraComm(const std::string& NomCompte) { return EstCompteIntraCommunautaire(NomCompte); }

// The first query finds the account that the third party refers to, the second confirms that it
// exists and is open to entry. A closed account therefore gives the same empty text as an unknown
// third party.
std::string KELFact::CompteHTAssocie(const std::string& NumCpt) {
  auto q = RequeteFact("SELECT CPT_COMPTE_REF FROM COMPTE WHERE CPT_CODE = " + LitteralFact(NumCpt));
  if (q->Eof()) return std::string();
  const std::string ref = q->FieldByName("CPT_COMPTE_REF").AsString();
  auto r = RequeteFact("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = " + LitteralFact(ref) +
                       " AND CPT_INTERDIT_SAISIE = FALSE");
  return r->Eof() ? std::string() : r->FieldByName("CPT_CODE").AsString();
}

// The tests go from the widest to the narrowest: the dossier, the third party's account, its
// associated account, then that account's rate. An unknown account, or an associated one that is
// missing, closed to entry or without a VAT code, answers false, which leaves VAT to be generated.
bool KELFact::NePasGenererTVA(const std::string& CompteTTC, const std::string& DateTexte) {
  const TEnregDossier& dossier = DataModuleBDDCommun().EnregDossier();
  auto par = RequeteFact("SELECT PAR_GESTION_TVA FROM PARAMETRE");
  const bool gestionTVA = !par->Eof() && BooleenFact(*par, "PAR_GESTION_TVA");
  if (Trim(dossier.DOS_REG) == "NI" && dossier.DOS_TYPE_AU != "A" && dossier.DOS_TYPE_AU != "M" && !gestionTVA)
    return true;
  auto ttc = RequeteFact("SELECT CPT_INTRA_COMM, CPT_COMPTE_REF FROM COMPTE WHERE CPT_CODE = " + LitteralFact(CompteTTC));
  if (ttc->Eof()) return false;
  if (BooleenFact(*ttc, "CPT_INTRA_COMM")) return true;
  auto ref = RequeteFact("SELECT CPT_INTRA_COMM, CPT_INTERDIT_SAISIE, TVA_CODE FROM COMPTE WHERE CPT_CODE = " +
                         LitteralFact(ttc->FieldByName("CPT_COMPTE_REF").AsString()));
  if (ref->Eof() || BooleenFact(*ref, "CPT_INTERDIT_SAISIE")) return false;
  if (BooleenFact(*ref, "CPT_INTRA_COMM")) return true;
  const std::string code = ref->FieldByName("TVA_CODE").AsString();
  if (code.empty()) return false;
  TDateTime date = 0;
  // "0" asks for today's rate, as TFactureKELFactMetier does, and an unreadable date is treated
  // alike. The floor drops the time of day.
  if (DateTexte == "0" || !TryStrToDate(DateTexte, date)) date = std::floor(Now());
  Currency taux;
  LireTauxTVA(code, taux, date);
  return taux == Currency();
}

std::string KELFact::FormaterChaineSaisie(const std::string& TexteSaisie, int32_t LgMax) {
  try {
    std::string t = StringReplace(Trim(TexteSaisie), "\r\n", "", rfReplaceAll);
    const size_t n = utf8::Longueur(t);
    // With LgMax 16 and 20 characters, the cut starts at position 4 and keeps the last 16. A
    // negative LgMax means no limit. Length and position both come from the utf8 functions, since
    // a cut counted in bytes could split an accented letter.
    if (LgMax >= 0 && n > static_cast<size_t>(LgMax)) t = utf8::Milieu(t, n - static_cast<size_t>(LgMax), static_cast<size_t>(LgMax));
    return t;
  } catch (const std::exception&) {
    return TexteSaisie;
  }
}

std::string KELFact::FormaterPiece(const std::string& TextePiece, bool TypeNumFacture) {
  std::string t = FormaterChaineSaisie(TextePiece, TypeNumFacture ? 20 : 16);
  // The colon is looked for after the cut, because the cut can bring one to the front: "A:"
  // followed by 15 digits is 17 characters, the last 16 begin with ":", and the 15 digits remain.
  // Only one colon is removed.
  if (!t.empty() && t[0] == ':') t.erase(0, 1);
  return t;
}

void KELFact::PlanClassement(const std::string& NomJournal, std::string& ArboGedCH, int32_t& ArbogedID) {
  // Both results are reset first, so a caller that catches the exception for an unknown journal
  // holds -1 and an empty path, not earlier values.
  ArbogedID = -1;
  ArboGedCH.clear();
  auto jnl = RequeteFact("SELECT JNL_NATURE, ARBOGED_ID, ARBOGED_CH FROM JOURNAL WHERE JNL_CODE = " + LitteralFact(NomJournal));
  if (jnl->Eof()) throw EGestion(Format("Journal \"%s\" introuvable !", NomJournal));
  ArbogedID = jnl->FieldByName("ARBOGED_ID").IsNull() ? -1 : jnl->FieldByName("ARBOGED_ID").AsInteger();
  ArboGedCH = jnl->FieldByName("ARBOGED_CH").AsString();
  if (ArbogedID == -1) {
    // A path without an id is dropped, so that it cannot be paired with the firm's id below.
    ArboGedCH.clear();
    const int32_t nature = jnl->FieldByName("JNL_NATURE").IsNull() ? 0 : jnl->FieldByName("JNL_NATURE").AsInteger();
    if (nature == 1 || nature == 2) {
      TKELTable* cabinet = DataModuleBDDCompta().TableCABINET_PARAMETRE();
      if (!cabinet || cabinet->Eof()) throw EGestion(Format("Cabinet \"%s\" introuvable !", CodeCabinetEnCours()));
      const std::string suffixe = nature == 1 ? "_AC" : "_VE";
      // The firm's nodes for purchases and sales, where its parameters hold them.
      const TField* id = cabinet->FindField("ARBOGED_ID" + suffixe);
      const TField* ch = cabinet->FindField("ARBOGED_CH" + suffixe);
      if (id && !id->IsNull()) ArbogedID = id->AsInteger();
      if (ch) ArboGedCH = ch->AsString();
    } else {
      return;  // no firm node nor automatic one for the other natures
    }
  }
  if (ArbogedID == -1 && PlanClassementModeAuto("CSAI")) {
    bool mode = false;
    LirePlanClassement("CSAI", ArboGedCH, ArbogedID, mode);
  }
}

std::vector<int32_t> KELFact::PlansClassementAutorises() {
  std::vector<int32_t> r;
  std::unique_ptr<TRecupKELGed> lien = CreerDialogueQuibClient<TRecupKELGed>(true);
  // Each step needs the one before: the link must exist, connect, then be given the dossier before
  // its plan can be read.
  if (!lien || !lien->Connecter() || !lien->DefinirCodeDossier(IdentifiantDossierGED())) return r;
  for (int32_t id : lien->RecupererPlanDeClassementDossier())
    if (std::find(r.begin(), r.end(), id) == r.end()) r.push_back(id);
  return r;
}

void KELFact::PlanClassementAutorise(const std::string& NomJournal, const std::vector<int32_t>& Autorises,
                                     std::string& ArboGedCH, int32_t& ArbogedID) {
  PlanClassement(NomJournal, ArboGedCH, ArbogedID);
  // Only the id is withdrawn; ArboGedCH keeps the journal's path. An empty Autorises, as when the
  // store cannot be reached, gives -1 for any journal.
  if (std::find(Autorises.begin(), Autorises.end(), ArbogedID) == Autorises.end()) ArbogedID = -1;
}

// The first letter of the dossier's setting decides: "O" is yes, and "C" hands the question to the
// firm's setting. When the firm has no row or no such column, the value stays "C" and the answer
// is no.
bool KELFact::RepriseCommentaireDocLibelleEcr() {
  std::string valeur;
  TKELTable* par = DataModuleBDDCompta().TablePARAMETRE();
  if (par && !par->Eof())
    if (const TField* f = par->FindField("PAR_SAISIE_LIBELLE_KELFACT")) valeur = f->AsString();
  if (!valeur.empty() && valeur[0] == 'C') {
    TKELTable* cabinet = DataModuleBDDCompta().TableCABINET_PARAMETRE();
    if (cabinet && !cabinet->Eof())
      if (const TField* f = cabinet->FindField("CAB_SAISIE_LIBELLE_KELFACT")) valeur = f->AsString();
  }
  return !valeur.empty() && valeur[0] == 'O';
}

void KELFact::RecupMasquePieceDate(const std::string& Jnl, std::string& MasquePiece, std::string& MasqueDate) {
  MasquesNommageJournal(Jnl, MasquePiece, MasqueDate);
}

std::string KELFact::ConstruireNomDoc(const std::string& MasqueP, const std::string& MasqueD, const std::string& NumPiece,
                                      const std::string& NumFacture, const std::string& TiersCode,
                                      const std::string& JnlCode, const std::string& LibelleCpt,
                                      const std::string& CodeDossier, uint16_t AFact, uint16_t MFact, uint16_t JFact,
                                      Currency MtTTC, char Monnaie, const std::string& NomDoc) {
  std::string r;
  AppliquerMasqueNomDocument(MasqueP, MasqueD, NumPiece, NumFacture, TiersCode, JnlCode, LibelleCpt, CodeDossier, AFact,
                             MFact, JFact, MtTTC, Monnaie, NomDoc, r);
  return r;
}

bool KELFact::NivoActifPourDossier() {
  try {
    if (!CabinetAvecClientQuib("")) return false;
    std::unique_ptr<TIConnexion> lien = CreerDialogueQuibClient<TIConnexion>(true);
    if (!lien || !lien->Connecter()) return false;
    const std::string dossier = IdentifiantDossierGED();
    return lien->DossierExiste(dossier) && lien->NivoActif(dossier);
  } catch (const std::exception&) {
    return false;
  }
}

// ---- Fixed assets ----

namespace {
// The function sits in a local static, built at the first call, so it can be installed during
// start-up whatever the order in which other statics are built.
std::function<std::string(TDateTime)>& NumerotationImmo() {
  static std::function<std::string(TDateTime)> numeroter;
  return numeroter;
}
}  // namespace

void DefinirNumerotationImmo(std::function<std::string(TDateTime DateAcquisition)> Numeroter) {
  NumerotationImmo() = std::move(Numeroter);
}
bool NumerotationImmoInstallee() { return static_cast<bool>(NumerotationImmo()); }

std::string KELImmo::GenererNumeroImmobilisationParDate(TDateTime DateImmo) {
  if (!NumerotationImmo()) throw EGestion("La numérotation des immobilisations n'est pas installée !");
  return NumerotationImmo()(DateImmo);
}

// A missing row or a failing query counts as off; the exception goes no further.
bool KELImmo::GenerationAutomatique() {
  try {
    auto q = RequeteFact("SELECT PAR_NIVO_GENAUTO_IMMO FROM PARAMETRE_COMPTA");
    return !q->Eof() && Trim(q->Fields()[0]->AsString()) == "O";
  } catch (const std::exception&) {
    return false;
  }
}

void KELImmo::EnregistrerImmobilisationKELFact(const TEnregImmoKELFact& F) {
  if (!GenerationAutomatique() || F.ImmNum.empty()) return;
  // A plan is complete when declared "N" or when its duration and rate are both non-zero: mode "L"
  // with 5 and 20 is complete, with 5 and 0 it is not.
  const bool eco = F.ImmEcoMode == "N" || (F.ImmEcoDuree != Currency() && F.ImmEcoTaux != Currency());
  // Fiscal mode "L" never completes this plan, even with 5 and 20; such an asset is recorded only
  // when eco holds.
  const bool fis = F.ImmFisMode == "N" || (F.ImmFisMode != "L" && F.ImmFisDuree != Currency() && F.ImmFisTaux != Currency());
  if (!eco && !fis) return;
  TKELTable& t = *DataModuleBDDImmo().TableIMMOBILISATIONS();
  // Opens the new record. Every field below is set on it, so ValiderOuAnnulerEnreg has to come
  // last.
  KELBdd::AjouterEnreg(t);
  auto texte = [&](const char* champ, const std::string& v) { t.FieldByName(champ).SetAsString(v); };
  auto montant = [&](const char* champ, Currency v) { t.FieldByName(champ).SetAsFloat(v.EnDouble()); };
  texte("IM_NUM", F.ImmNum);
  texte("IM_STRUCT", F.ImmNum);
  texte("IM_NPCI", F.ImmCompte);
  texte("IM_LIB", F.ImmLibelle);
  t.FieldByName("IM_DATE").SetAsDateTime(F.DateImmo);
  texte("IM_FOUR", F.ImmFournisseur);
  montant("IM_VAL", F.ImmVal);
  texte("IM_TVA_CODE", F.ImmTVACode);
  montant("IM_TVA", F.ImmTVA);
  texte("IM_MONNAIE", "E");
  texte("IM_ECO_MODE", F.ImmEcoMode);
  // For a plan declared "N" the date, duration, coefficient and rate are left unset, while its
  // mode and base are written all the same.
  if (F.ImmEcoMode != "N") {
    t.FieldByName("IM_ECO_DATE").SetAsDateTime(F.DateImmo);
    montant("IM_ECO_DUR", F.ImmEcoDuree);
    montant("IM_ECO_COEFF", F.ImmEcoCoef);
    montant("IM_ECO_TAUX", F.ImmEcoTaux);
  }
  montant("IM_ECO_BASE", F.ImmEcoBase);
  texte("IM_FIS_MODE", F.ImmFisMode);
  montant("IM_FIS_BASE", F.ImmFisBase);
  if (F.ImmFisMode != "N") {
    t.FieldByName("IM_FIS_DATE").SetAsDateTime(F.DateImmo);
    montant("IM_FIS_DUR", F.ImmFisDuree);
    montant("IM_FIS_COEFF", F.ImmFisCoef);
    montant("IM_FIS_TAUX", F.ImmFisTaux);
  }
  texte("IM_UO_ECO", F.ImmUOEco);
  montant("IM_TOTAL_UO_ECO", F.ImmTotalUOEco);
  texte("IM_UO_FIS", F.ImmUOFis);
  montant("IM_TOTAL_UO_FIS", F.ImmTotalUOFis);
  t.FieldByName("IM_STATUT").SetAsInteger(1);
  t.FieldByName("IM_DAA_ID").SetAsInteger(F.ImmDaaid);
  KELBdd::ValiderOuAnnulerEnreg(t);
}

}  // namespace kel
