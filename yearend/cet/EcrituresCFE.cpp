// The CFE provision rule and entry (see EcrituresCFE.h).
#include "yearend/cet/EcrituresCFE.h"

#include <cstdlib>
#include <iterator>
#include <utility>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/KELDateHeure.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/cet/EtablissementsCET.h"
#include "yearend/cet/ParametresCET.h"
#include "yearend/cet/ServicesCET.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

namespace {

// The balance of one year: its share less what was paid.
Currency SoldeCFE(Currency Part, Currency Paye) { return Part - Paye; }

}  // namespace

// Returns a copy held in memory, so the query is released before callers start their own reads and
// writes. The sort on the code also fixes the order in which GenererEcritureCFE adds its lines.
std::vector<TEtablissementCFE> LireEtablissementsCFE() {
  std::vector<TEtablissementCFE> liste;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT CET_CODE_ETAB, CET_CFE_ROLE_N, CET_CFE_ROLE_N_1, CET_CFE_ACOMPTE_N, CET_CFE_ACOMPTE_N_1, "
                       "CET_CFE_PRORATISE_N, CET_CFE_PRORATISE_N_1 FROM CET_ETABLISSEMENT ORDER BY CET_CODE_ETAB");
  for (q->First(); !q->Eof(); q->Next()) {
    TEtablissementCFE e;
    e.Code = q->FieldByName("CET_CODE_ETAB").AsString();
    e.RoleN = q->FieldByName("CET_CFE_ROLE_N").AsCurrency();
    e.RoleN_1 = q->FieldByName("CET_CFE_ROLE_N_1").AsCurrency();
    e.AcompteN = q->FieldByName("CET_CFE_ACOMPTE_N").AsCurrency();
    e.AcompteN_1 = q->FieldByName("CET_CFE_ACOMPTE_N_1").AsCurrency();
    e.MoisN = q->FieldByName("CET_CFE_PRORATISE_N").AsInteger();
    e.MoisN_1 = q->FieldByName("CET_CFE_PRORATISE_N_1").AsInteger();
    liste.push_back(e);
  }
  return liste;
}

// For an exercise ending in 2024, a revision in 2023 drops year N and prorates N-1; a revision in
// 2024 counts year N and takes N-1 whole.
TInterrupteursCFE InterrupteursCFE(TDateTime Revision, TDateTime Fin) {
  TInterrupteursCFE i;
  const int32_t rev = KELDateHeure::Annee(Revision), fin = KELDateHeure::Annee(Fin);
  i.ColonneN = !(rev < fin);
  i.ProratiserN_1 = rev != fin;
  return i;
}

TInterrupteursCFE InterrupteursDossierCFE() { return InterrupteursCFE(DateRevision(), FinExercice()); }

// Multiplies before dividing, so no precision is lost on a monthly amount: a notice of 100 over 7
// months gives 58.3333.
Currency PartCFE(Currency Role, int32_t Mois) { return Currency::DepuisBrut(Role.Brut() * Mois).DiviserArrondi(12); }

// Works on the unrounded product rather than on the result of PartCFE, because rounding to four
// decimals and then to the cent could shift a half. The 128-bit integers keep the product from
// overflowing.
Currency PartEcritureCFE(Currency Role, int32_t Mois) {
  // In cents: Role (1/10000) × Mois / 12 / 100, the half going to the even cent.
  const __int128 num = static_cast<__int128>(Role.Brut()) * Mois, den = 1200;
  // The sign is set aside and restored at the end, so that a negative amount rounds like its
  // positive counterpart.
  const bool negatif = num < 0;
  const __int128 a = negatif ? -num : num;
  __int128 q = a / den;
  const __int128 r = a % den;
  // A remainder of exactly half the divisor moves up only from an odd quotient. For one month,
  // 0.30 is 3000 / 1200 = 2.5 cents and stays at 2, while 0.18 is 1800 / 1200 = 1.5 cents and goes
  // up to 2.
  if (2 * r > den || (2 * r == den && q % 2 != 0)) ++q;
  return Currency::DepuisBrut(static_cast<int64_t>((negatif ? -q : q) * 100));
}

TChargesCFE ChargesGrilleCFE(const TEtablissementCFE& E, const TInterrupteursCFE& I) {
  const Currency solde = I.ColonneN ? SoldeCFE(PartCFE(E.RoleN, E.MoisN), E.AcompteN)
                                    : SoldeCFE(PartCFE(E.RoleN_1, E.MoisN_1), E.AcompteN_1);
  TChargesCFE c;
  // A zero balance takes the other branch: the charge to pay stays unset and the charge in advance
  // is 0.
  if (solde > Currency()) {
    c.APayerRenseigne = true;
    c.APayer = solde;
  } else {
    c.ConstAvance = -solde;
  }
  return c;
}

// The two totals are not netted against each other: one establishment owing 300 and another 100 in
// advance give 300 and 100, not 200.
TChargesCFE TotauxCFE(const std::vector<TEtablissementCFE>& Etablissements, const TInterrupteursCFE& I) {
  TChargesCFE t;
  for (const TEtablissementCFE& e : Etablissements) {
    const TChargesCFE c = ChargesGrilleCFE(e, I);
    t.APayer += c.APayer;
    t.ConstAvance += c.ConstAvance;
  }
  // Set even when the total is 0, unlike the flag of a single establishment.
  t.APayerRenseigne = true;
  return t;
}

std::string VerifierGenerationCFE() { return RefusParametresRevision(); }

// Unlike the grid, which shows one year per establishment, the entry can carry both years. It also
// uses the shares rounded to the cent, so its amounts can differ from the grid's by a fraction of
// a cent.
std::unique_ptr<TORIGenRetour> GenererEcritureCFE(const TOptionsGenerationCFE& O, std::string& Message) {
  Message = VerifierGenerationCFE();
  if (!Message.empty()) {
    if (!O.GenAuto) KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul);
    return nullptr;
  }
  // The switches of the dates of this run, whatever screen was entered before.
  const TInterrupteursCFE inter = InterrupteursDossierCFE();
  const TFiltreCabinet f = FiltreParametresCET();
  TGenererEcritureAssistant gen;
  // Bound to the generator before the first line is added, and displayed only after the loop over
  // the establishments.
  TLignesRefuseesCET refusees(gen);
  const TEcritureProvisionCET provision = OuvrirEcritureProvisionCET(gen, ReferenceCFE);
  const int32_t annee = provision.Annee;
  // Takes a signed balance and passes on a positive amount, with the flag giving the direction. A
  // share of 58.33 with 100 paid gives -41.67, booked as 41.67 in advance; a zero balance adds no
  // line.
  const auto lignes = [&](Currency Solde, int32_t AnneeLibelle, const std::string& Code, const std::string& Charge) {
    if (Solde == Currency()) return;
    const std::string debut = "CFE " + std::to_string(AnneeLibelle) + " " + Code;
    if (Solde > Currency())
      AjouterLignesProvisionCET(gen, provision, debut + " à payer ", Solde, false, Charge);
    else
      AjouterLignesProvisionCET(gen, provision, debut + " constatée d'avance", -Solde, true, Charge);
  };
  for (const TEtablissementCFE& e : LireEtablissementsCFE()) {
    const std::string charge = LireValeurDossierCompte(TableParametresCET, "CET_PARAM_IMPOT_TP", nullptr, f);
    const std::string code = CodeAffichageEtablissementCET(e.Code);
    if (inter.ColonneN) lignes(SoldeCFE(PartEcritureCFE(e.RoleN, e.MoisN), e.AcompteN), annee, code, charge);
    // Once the revision falls in the year of the exercise end, the whole N-1 notice is compared
    // with what was paid, so a notice paid in full adds no line.
    const Currency partN_1 = inter.ProratiserN_1 ? PartEcritureCFE(e.RoleN_1, e.MoisN_1) : e.RoleN_1;
    lignes(SoldeCFE(partN_1, e.AcompteN_1), annee - 1, code, charge);
  }
  refusees.Afficher();
  NommerEcritureCET(gen, ReferenceCFE, "Contribution économique territoriale CFE", "Rapprochement CFE");
  return LancerEcritureCET(gen, O.GenAuto, true, O.Ecriture, coImmobilisation);  // reconciled under assistant code 0
}

// The captions depend on how many calendar years the exercise spans. For 1 July 2023 to 30 June
// 2024 revised on 31 December 2023, N-1 runs from 1 July to 31 December 2023, and N is reduced to
// 1 January 2024 on both sides because the revision has not reached it.
TPeriodesDetailCFE PeriodesDetailCFE(TDateTime Debut, TDateTime Fin, TDateTime Revision, TDateTime DebutPrecedent,
                                     TDateTime FinPrecedent, bool ColonneN_1Analyse) {
  TPeriodesDetailCFE p;
  const int32_t yD = KELDateHeure::Annee(Debut), yF = KELDateHeure::Annee(Fin), yR = KELDateHeure::Annee(Revision);
  p.AnneeN = yF;
  p.AnneeN_1 = yF - 1;
  p.SaisieN = InterrupteursCFE(Revision, Fin).ColonneN;
  const auto periode = [](TDateTime A, TDateTime B) { return DateToStr(A) + " au " + DateToStr(B); };
  const TDateTime janvier = EncodeDate(yF, 1, 1), decembre = EncodeDate(yF - 1, 12, 31);
  const bool finRevision = yF == yR;
  switch (yF - yD) {
    case 0:
      p.PeriodeN = periode(Debut, Revision);
      // Within one calendar year, N-1 can only be described by the previous exercise; without one
      // the caption stays empty.
      if (FinPrecedent != 0) p.PeriodeN_1 = periode(DebutPrecedent, FinPrecedent);
      break;
    case 1:
      p.PeriodeN = periode(janvier, finRevision ? Revision : janvier);
      p.PeriodeN_1 = periode(Debut, finRevision ? decembre : Revision);
      break;
    case 2:
      p.PeriodeN = periode(janvier, finRevision ? Revision : janvier);
      p.PeriodeN_1 = periode(EncodeDate(yF - 1, 1, 1), finRevision ? decembre : Revision);
      break;
    // A longer span, or an end year before the start year, leaves both captions empty.
    default:
      break;
  }
  p.ProratiserN_1 = !finRevision;
  // Comes after the switch because it overrides the N-1 caption built there.
  if (DebutPrecedent == 0 && !ColonneN_1Analyse) {
    p.PeriodeN_1.clear();
    p.SaisieN_1 = false;
  }
  return p;
}

// A zero balance counts here as a charge to pay of 0, whereas ChargesGrilleCFE puts it on the
// advance side. The amounts keep four decimals, unlike those of the entry.
TProvisionAnneeCFE ProvisionAnneeCFE(Currency Role, int32_t Mois, Currency Paye, bool Proratiser) {
  TProvisionAnneeCFE p;
  p.Part = Proratiser ? PartCFE(Role, Mois) : Role;
  const Currency solde = SoldeCFE(p.Part, Paye);
  if (solde >= Currency()) p.APayer = solde;
  else p.ConstAvance = -solde;
  return p;
}

// One table of column pairs drives both statements and the binding: the index of a pair is the
// number of its parameter, so the loops must all run over the same array. A column added there
// needs no other change here.
void MajEtablissementPrincipalCFE(bool Existe) {
  static const std::pair<const char*, const char*> colonnes[] = {
      {"CET_RS_ETAB", "DOS_RS"},   {"CET_NUM_VOIE", "DOS_NUM_VOIE"}, {"CET_NAT_VOIE", "DOS_NAT_VOIE"}, {"CET_HAMEAU", "DOS_HAMEAU"},
      {"CET_CPLT", "DOS_CPLT"},    {"CET_POSTAL", "DOS_POSTAL"},     {"CET_BUREAU", "DOS_BUREAU"},     {"CET_SIREN", "DOS_SIREN"},
      {"CET_NIC", "DOS_NIC"},      {"CET_NAF", "DOS_NAF"}};
  std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT * FROM DOSSIER WHERE CAB_CODE = :CAB AND DOS_CODE = :DOS", false);
  d->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  d->ParamByName("DOS").SetAsString(CodeDossierEnCours());
  d->Open();
  d->First();
  if (d->Eof()) return;
  std::string sql;
  if (Existe) {
    sql = "UPDATE CET_ETABLISSEMENT SET ";
    for (size_t i = 0; i < std::size(colonnes); ++i) sql += std::string(i ? ", " : "") + colonnes[i].first + " = :P" + std::to_string(i);
    sql += " WHERE CET_CODE_ETAB = :CODE";
  } else {
    // Only the code and the identity columns are named, so the CFE amounts of a new row keep the
    // table's own defaults.
    std::string noms = "CET_CODE_ETAB", valeurs = ":CODE";
    for (size_t i = 0; i < std::size(colonnes); ++i) {
      noms += std::string(", ") + colonnes[i].first;
      valeurs += ", :P" + std::to_string(i);
    }
    sql = "INSERT INTO CET_ETABLISSEMENT (" + noms + ") VALUES (" + valeurs + ")";
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", sql, false);
  for (size_t i = 0; i < std::size(colonnes); ++i)
    q->ParamByName("P" + std::to_string(i)).SetAsString(d->FieldByName(colonnes[i].second).AsString());
  q->ParamByName("CODE").SetAsString(MarqueEtablissementPrincipal);
  q->ExecSQL();
}

// The identity is copied again at each entry into the frame, so a change in the dossier's record
// reaches the main establishment, and a value typed over one of those columns does not last.
TInterrupteursCFE EntrerFrameCFE() {
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "CET_ETABLISSEMENT") == 0) MajEtablissementPrincipalCFE(false);
  else if (EtablissementExisteCET(MarqueEtablissementPrincipal)) MajEtablissementPrincipalCFE(true);
  return InterrupteursDossierCFE();
}

// Counts by listing the entries that carry the reference, so the number follows the entries
// themselves and no counter has to be kept up to date.
int32_t NbEcrituresCFE() {
  TListeEntier liste;
  ListerEcrituresReferenceCET(ReferenceCFE, liste);
  return liste.Count();
}

void SupprimerEcrituresCFE() {
  // Through the deletion's checks: a validated, blocked or closed entry stays, and its annex rows with it.
  if (SupprimerEcrituresReference(ReferenceCFE, false, true, false)) SupprimerAnnexesAssistant(coCET, ReferenceCFE);
}

}  // namespace kel
