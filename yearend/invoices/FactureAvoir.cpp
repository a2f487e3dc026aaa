/*
 * Keeps the invoice and credit note lines of FAC_ECRITURE for twelve natures, from creation to the
 * year-end entry made of them. A nature's code is first turned into a TParamAssistant, which
 * nearly all the other functions take to know accounts, side and ranges. Lines come from a blank
 * record, from a ledger line or from whole entries booked after the revision date, and all are
 * stored through EnregistrerLigne. Generation then reads the stored rows back and posts up to
 * three ledger lines for each. Whether the revision falls after the year end is asked again at
 * each step, and it decides which rows and which document columns are used.
 */
#include "yearend/invoices/FactureAvoir.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "accounting/Analytique.h"
#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "vat/common/OutilsTVA.h"
#include "yearend/doubtful/Creances.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/periodic/ChargePeriodique.h"

namespace kel {

namespace {

const KELValSQL& Lit() { return KELValSQLJet::Instance(); }

// FiltreHT and FiltreTiers hold positions in this list counted from 1, so its order must not
// change. The bounds are compared as text, not as numbers: "607000" lies between "6" and
// "699999999999" because the comparison goes character by character.
const TFourchette Fourchettes[] = {
    {"6", "699999999999"}, {"7", "799999999999"}, {"C", "Czzzzzzzzzzzz"}, {"F", "Fzzzzzzzzzzzz"}, {"2", "299999999999"},
};

struct TLigneNature {
  const char* Code;
  TCodeORI CodeORI;
  // Side of the TTC line when the HT amount is positive; the HT and VAT lines take the opposite
  // side. It also sets the sign when amounts are taken from the ledger, so that a usual line of
  // the nature is stored positive.
  bool TTCAuCredit;
  int32_t NatureJournal;
  const char* CptTVA;
  const char* CptTTC;
  const char* TypeTiers;
  // Positions from 1 in Fourchettes, resolved by FourchetteFacture: a FiltreHT of 5 accepts
  // accounts starting with 2, a FiltreTiers of 4 those starting with F.
  int32_t FiltreHT, FiltreTiers;
  const char* NomTIQR;
};

// Codes are matched whole, so FAR and FARI are separate rows. AARI and FARI share the VAT account
// key of AAR and FAR and differ by their TTC key and HT range, while SDAFI and SDPFI have their
// own key for both accounts.
const TLigneNature Natures[] = {
    {"AAE", coAvoirAEtablir, true, 2, "FPC_TVA_AV_ETABLIR", "FPC_TTC_AV_ETABLIR", "Clients", 2, 3, "*TIQRAsFactureEtAvoirAAE"},
    {"AAR", coAvoirARecevoir, false, 1, "FPC_TVA_AV_NON_PARV", "FPC_TTC_AV_NON_PARV", "Fournisseurs", 1, 4, "*TIQRAsFactureEtAvoirAAR"},
    {"AARI", coAvoirARecevoirImmos, false, 1, "FPC_TVA_AV_NON_PARV", "FPC_TTC_AV_NON_PARV_IMMO", "Fournisseurs", 5, 4,
     "*TIQRAsFactureEtAvoirAARI"},
    {"FAE", coFactureAEtablir, false, 2, "FPC_TVA_FA_ETABLIR", "FPC_TTC_FA_ETABLIR", "Clients", 2, 3, "*TIQRAsFactureEtAvoirFAE"},
    {"FAR", coFactureARecevoir, true, 1, "FPC_TVA_FA_NON_PARV", "FPC_TTC_FA_NON_PARV", "Fournisseurs", 1, 4, "*TIQRAsFactureEtAvoirFAR"},
    {"FARI", coFactureARecevoirImmos, true, 1, "FPC_TVA_FA_NON_PARV", "FPC_TTC_FA_NON_PARV_IMMO", "Fournisseurs", 5, 4,
     "*TIQRAsFactureEtAvoirFARI"},
    {"SDAC", coSommeDuesAuxClients, true, 2, "FPC_TVA_SOM_CLIENT", "FPC_TTC_SOM_CLIENT", "Clients", 2, 3, "*TIQRAsFactureEtAvoirSDAC"},
    {"SDAF", coSommesDuesAuxFourn, true, 1, "FPC_TVA_SOM_FOUR", "FPC_TTC_SOM_FOUR", "Fournisseurs", 1, 4, "*TIQRAsFactureEtAvoirSDAF"},
    {"SDAFI", coSommesDuesAuxFournImmos, true, 1, "FPC_TVA_SOM_FOUR_IMMO", "FPC_TTC_SOM_FOUR_IMMO", "Fournisseurs", 5, 4,
     "*TIQRAsFactureEtAvoirSDAFI"},
    {"SDPC", coSommeDuesParLesClients, false, 2, "FPC_TVA_SOM_CLIENT", "FPC_TTC_SOM_CLIENT", "Clients", 2, 3,
     "*TIQRAsFactureEtAvoirSDPC"},
    {"SDPF", coSommesDuesParFourn, false, 1, "FPC_TVA_SOM_FOUR", "FPC_TTC_SOM_FOUR", "Fournisseurs", 1, 4, "*TIQRAsFactureEtAvoirSDPF"},
    {"SDPFI", coSommesDuesParFournImmos, false, 1, "FPC_TVA_SOM_FOUR_IMMO", "FPC_TTC_SOM_FOUR_IMMO", "Fournisseurs", 5, 4,
     "*TIQRAsFactureEtAvoirSDPFI"},
};

// Zero stands for "no date" in the records. A null field gives it, and so does a stored value
// whose day number is 1 or less: 1.5 becomes 0, whereas 2 is returned unchanged.
TDateTime DateFac(const TField& F) {
  if (F.IsNull()) return 0;
  const TDateTime d = F.AsDateTime();
  return std::floor(d) <= 1 ? 0 : d;
}

Currency Deux(Currency M) { return KELFormater::ArrondiDecimal(M, 2); }

// PreparerEcritureFacture writes this right after WHERE and may append an AND to it, so the result
// has to remain a complete condition that can be extended that way.
std::string ConditionNature(const std::string& Code) {
  return AjouterFiltreRevNP1(Format("(EA_CODE_NATURE = %s)", Lit().Texte(Code)), "FAC_REV_NP1", false);
}

// A Sum over no rows still returns one row, holding Null; both that case and an empty result give
// zero.
Currency SommeHT(const std::string& Sql) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", Sql);
  if (q->Eof() || q->FieldByName("Somme").IsNull()) return Currency();
  return q->FieldByName("Somme").AsCurrency();
}

}  // namespace

// The index counts from 1, hence the shift by one when reading the array. Anything outside 1 to 5
// raises EGestion instead of reading past the array.
const TFourchette& FourchetteFacture(int32_t Index) {
  if (Index < 1 || Index > 5) throw EGestion(Format("Indice de fourchette de comptes hors limites (%d) !", Index));
  return Fourchettes[Index - 1];
}

// An unknown code raises nothing: the parameters come back with an empty Code, which is what the
// copy and generation functions test before doing any work. The title and the function code are
// not in the table but come from the ORI record of the nature's CodeORI.
TParamAssistant ObtenirParamAssistant(const std::string& Code) {
  TParamAssistant p;
  for (const TLigneNature& n : Natures) {
    if (Code != n.Code) continue;
    p.CodeORI = n.CodeORI;
    p.Code = n.Code;
    p.TTCAuCredit = n.TTCAuCredit;
    p.Extourne = true;
    p.NatureJournal = n.NatureJournal;
    p.CptTVA = n.CptTVA;
    p.CptTTC = n.CptTTC;
    p.TypeTiers = n.TypeTiers;
    p.FiltreHT = n.FiltreHT;
    p.FiltreTiers = n.FiltreTiers;
    p.NomTIQR = n.NomTIQR;
    TEnregORI daz;
    ObtenirORI(n.CodeORI, daz);
    p.Fct = daz.FctCode;
    p.Titre = daz.Lib;
    break;
  }
  return p;
}

// Gives for instance "ORI_FAR". The generated entry is created with this reference and
// GenererEcritureFacture later searches by it, so changing the format would stop entries already
// booked from being found.
std::string ReferenceFacture(const TParamAssistant& Param) { return "ORI_" + Param.Code; }

// Annexe is written only when the result is true; for the "sommes dues" natures it keeps the
// caller's value, so the result must be tested before using it.
bool AnnexeNatureFacture(TCodeORI CodeORI, TAnnexeORI& Annexe) {
  switch (CodeORI) {
    case coFactureARecevoir:
    case coFactureARecevoirImmos:
    case coAvoirAEtablir:
      Annexe = taoChargeAPayer;
      return true;
    case coAvoirARecevoir:
    case coAvoirARecevoirImmos:
    case coFactureAEtablir:
      Annexe = taoProduitARecevoir;
      return true;
    default:
      return false;
  }
}

// Zero when the nature has no row or no rate, so a caller can't tell a missing rate from a rate of
// zero.
Currency LireTauxTVANature(const std::string& Code) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT NE_TAUX_TVA FROM FAC_NATURE_ECRITURE_VERS2 WHERE NE_CODE_NATURE = " + Lit().Texte(Code));
  if (q->Eof() || q->FieldByName("NE_TAUX_TVA").IsNull()) return Currency();
  return q->FieldByName("NE_TAUX_TVA").AsCurrency();
}

// An update only: a nature without a row in the table does not get one, and its rate goes on
// reading as zero.
void EcrireTauxTVANature(const std::string& Code, Currency Taux) {
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE FAC_NATURE_ECRITURE_VERS2 SET NE_TAUX_TVA=%s WHERE NE_CODE_NATURE = %s",
                                              KELValSQL::Monnaie(Taux), Lit().Texte(Code)));
}

namespace {

// The prepaid charges (mode 0) or products (mode 1) of that code and rate; without any, the items of the rate
// whose account carries the code at that rate.
Currency TotalHTConstateAvance(int32_t Mode, const std::string& CodeTVA, Currency Taux) {
  // The SQL literal compared with CCA_REV_NP1. It is not the parameter Mode, which picks charges
  // or products through CCA_MODE.
  const std::string mode = Lit().Booleen(RevisionApresFinExercice());
  const auto montant = [](TKELQuery& q) {
    TProrata p;
    p.Dividende = q.FieldByName("CCA_DIVIDENDE").AsCurrency();
    p.Diviseur = q.FieldByName("CCA_DIVISEUR").AsCurrency();
    return CalculerMontantConstateAvance(p, q.FieldByName("CCA_POURCENTAGE").AsCurrency(), q.FieldByName("CCA_MT_SAISIE").AsCurrency());
  };
  Currency total;
  // Tells "no item found" from "items that add up to zero". Testing the total instead would run
  // the second search when, say, 100 and -100 cancel out.
  bool trouve = false;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT CCA_TAUX_TVA, CCA_MT_SAISIE, CCA_POURCENTAGE, CCA_DIVIDENDE, CCA_DIVISEUR FROM "
                                "CHARGE_CONSTATE_AVANCE WHERE ((CCA_MODE = %d) AND (CCA_CODE_TVA = %s) AND (CCA_TAUX_TVA = %s)) AND "
                                "(CCA_REV_NP1 = %s)",
                                Mode, Lit().Texte(CodeTVA), KELValSQL::Monnaie(Taux), mode));
    for (; !q->Eof(); q->Next()) {
      trouve = true;
      total += montant(*q);
    }
  }
  if (trouve) return total;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT CCA_LIB, CCA_MT_SAISIE, CCA_POURCENTAGE, CCA_DIVIDENDE, CCA_DIVISEUR, CPT_CODE, CCA_TAUX_TVA FROM "
                              "CHARGE_CONSTATE_AVANCE WHERE (CCA_MODE = %d) AND (CCA_REV_NP1 = %s)",
                              Mode, mode));
  for (; !q->Eof(); q->Next()) {
    // The rate is filtered before the account is looked up, which spares one query on the other
    // database for each item at another rate.
    if (q->FieldByName("CCA_TAUX_TVA").AsCurrency() != Taux) continue;
    std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT CPT_CODE, TVA.TVA_CODE, TVA_TAUX FROM TVA INNER JOIN COMPTE ON TVA.TVA_CODE = COMPTE.TVA_CODE WHERE "
                              "((CPT_CODE = %s) AND (TVA.TVA_CODE = %s) AND (TVA_TAUX = %s))",
                              Lit().Texte(Trim(q->FieldByName("CPT_CODE").AsString())), Lit().Texte(CodeTVA), KELValSQL::Monnaie(Taux)));
    // Only the existence of a row counts, so an item is added once however many rows the join
    // returns.
    if (!c->Eof()) total += montant(*q);
  }
  return total;
}

}  // namespace

// Only the four natures listed here are summed from FAC_ECRITURE; their fixed-asset variants and
// the "sommes dues" fall into the default and give zero. TypeCreance matters for doubtful debts
// alone.
Currency CalculerTotalHTORIParTVA(int32_t CodeORI, const std::string& CodeTVA, bool TypeCreance, Currency Taux) {
  const char* nature = nullptr;
  switch (CodeORI) {
    case coFactureARecevoir: nature = "FAR"; break;
    case coAvoirARecevoir: nature = "AAR"; break;
    case coFactureAEtablir: nature = "FAE"; break;
    case coAvoirAEtablir: nature = "AAE"; break;
    case coCreancesDouteuses: return TotalHTCreancesParTVA(CodeTVA, TypeCreance, Taux);
    case coChargeConstateeAvance: return TotalHTConstateAvance(0, CodeTVA, Taux);
    case coProduitConstateAvance: return TotalHTConstateAvance(1, CodeTVA, Taux);
    default: return Currency();
  }
  const std::string mode = Lit().Booleen(RevisionApresFinExercice());
  const std::string debut = Format("SELECT Sum(FAC_MT_HT) AS Somme FROM FAC_ECRITURE WHERE ((EA_CODE_NATURE = %s) AND (FAC_TX_TVA = %s)",
                                   Lit().Texte(nature), KELValSQL::Monnaie(Taux));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", debut + Format(" AND (FAC_CODE_TVA = %s) AND (FAC_REV_NP1 = %s))", Lit().Texte(CodeTVA), mode));
  // Null means that no line carries this code at this rate; only then are the lines without a code
  // summed. Lines that carry the code and add up to zero return zero here and do not trigger the
  // second query.
  if (!q->Eof() && !q->FieldByName("Somme").IsNull()) return q->FieldByName("Somme").AsCurrency();
  return SommeHT(debut + Format(" AND ((FAC_CODE_TVA = '') OR (FAC_CODE_TVA IS NULL)) AND (FAC_REV_NP1 = %s))", mode));
}

// ---- Lines -------------------------------------------------------------------------------------------------------

namespace {

// A line not yet stored: the kind's title, accounts and third-party type, the dossier's currency, the revision's
// date, to be transferred.
TypeEnregEcriture NouvelEnreg(const TParamAssistant& Param) {
  TypeEnregEcriture e;
  e.TitreFenetre = Param.Titre;
  e.CptTTC = LireValeurDossierCompte("FAC_PARAM_COMPTE", Param.CptTTC);
  e.CptTVA = LireValeurDossierCompte("FAC_PARAM_COMPTE", Param.CptTVA);
  e.MonnaieEcr = MonnaieDossier();
  e.Transferer = true;
  e.NatureEcr = Param.Code;
  // A negative number makes EnregistrerLigne add a row instead of looking for one to edit.
  e.NumeroEcr = -1;
  e.DateEcr = DateRevision();
  e.TypeTiers = Param.TypeTiers;
  return e;
}

}  // namespace

// Nothing is stored here. The rate proposed is the one kept for the nature, which EnregistrerLigne
// replaces when asked to refresh, so a new line starts from the last rate saved that way.
TypeEnregEcriture InitialiserNouvelleLigne(const TParamAssistant& Param) {
  TypeEnregEcriture e = NouvelEnreg(Param);
  e.LibelleEcr = Param.Titre;
  e.TauxTVA = LireTauxTVANature(Param.Code);
  e.RevNp1 = RevisionApresFinExercice();
  return e;
}

// Builds a record from one ledger line without storing it. RevNp1 is not set here:
// CopierLignesEcriture fills it in before saving, and any other caller that stores the record has
// to decide it too.
TypeEnregEcriture PreparerEnreg(int32_t LeCode, const TParamAssistant& Param) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT ECRITURE.ECR_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, LE_JOUR, LE_LIB, LIGNE_ECRITURE.CPT_CODE AS CPT_LIGNE, LE_DEB_PIV, "
             "LE_CRE_PIV, LIGNE_ECRITURE.TVA_CODE AS TVA_LIGNE, COMPTE.TVA_CODE AS TVA_COMPTE FROM ECRITURE INNER JOIN (COMPTE "
             "INNER JOIN LIGNE_ECRITURE ON COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE) ON ECRITURE.ECR_CODE = "
             "LIGNE_ECRITURE.ECR_CODE WHERE (LE_CODE = %d)",
             LeCode));
  // The inner joins drop the line when its account is missing from COMPTE, so an empty result
  // covers both cases named in the message.
  if (q->Eof()) throw EGestion(Format("La ligne d'écriture %d ou son compte est introuvable !", LeCode));
  TypeEnregEcriture e = NouvelEnreg(Param);
  e.LeCode = LeCode;
  e.LibelleEcr = q->FieldByName("LE_LIB").AsString();
  e.CptHT = Trim(q->FieldByName("CPT_LIGNE").AsString());
  e.EcrCode = q->FieldByName("ECR_CODE").AsInteger();
  const Currency d =
      KELFormater::ArrondiMonnetaire(q->FieldByName("LE_DEB_PIV").AsCurrency() - q->FieldByName("LE_CRE_PIV").AsCurrency());
  // Brings the usual side of the nature to a positive amount. For FAR a debit of 1000 gives d =
  // 1000 and HT 1000; for FAE a credit of 500 gives d = -500 and HT 500. A line on the other side
  // comes out negative.
  e.MtHT = Param.TTCAuCredit ? d : -d;
  e.MtTTC = e.MtHT;
  e.TauxTVA = Currency();
  std::string code = Trim(q->FieldByName("TVA_LIGNE").AsString());
  // The code on the line prevails; the account's code only fills a gap.
  if (code.empty()) code = Trim(q->FieldByName("TVA_COMPTE").AsString());
  if (!code.empty()) {
    // The rate is looked up at the date of the ledger line, not at the revision date, so a line
    // booked under another rate keeps the one valid that day. If no rate is found, TauxTVA stays
    // zero and no VAT is computed.
    const TDateTime date =
        EncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(), q->FieldByName("LE_JOUR").AsInteger());
    Currency taux;
    if (LireTauxTVA(code, taux, date)) e.TauxTVA = taux;
    e.DateTVAValid = DateValiditeTVA(code, e.TauxTVA, date);
  }
  e.CodeTVA = code;
  if (e.TauxTVA > Currency()) {
    // HT 1000 at 20 gives VAT 200 and TTC 1200. Without a positive rate this step is skipped and
    // TTC stays equal to HT, as set above.
    e.MtTVA = KELFormater::ArrondiMonnetaire(e.TauxTVA.EnDouble() * e.MtHT.EnDouble() / 100);
    e.MtTTC = e.MtHT + e.MtTVA;
  }
  std::unique_ptr<TKELQuery> a =
      KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT ANA_N1, ANA_N2, ANA_N3 FROM ANALYTIQUE WHERE LE_CODE = %d", LeCode));
  // Only the first analytic row is read: a ledger line split over several sections keeps just one
  // set of them.
  if (!a->Eof()) {
    e.SecN1 = Trim(a->FieldByName("ANA_N1").AsString());
    e.SecN2 = Trim(a->FieldByName("ANA_N2").AsString());
    e.SecN3 = Trim(a->FieldByName("ANA_N3").AsString());
  }
  return e;
}

TypeEnregEcriture LireLigne(int32_t FacCode, const TParamAssistant& Param) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", Format("SELECT * FROM FAC_ECRITURE WHERE FAC_CODE = %d", FacCode));
  if (q->Eof()) throw EGestion("Elément introuvable !");
  const bool np1 = RevisionApresFinExercice();
  TypeEnregEcriture e;
  const auto texte = [&q](const char* Colonne) { return Trim(q->FieldByName(Colonne).AsString()); };
  e.TitreFenetre = Param.Titre;
  e.LibelleEcr = q->FieldByName("FAC_LIB_ECR").AsString();
  e.CptTTC = texte("FAC_CPT_TTC");
  e.CptTVA = texte("FAC_CPT_TVA");
  e.CptHT = texte("FAC_CPT_HT");
  e.LibTiers = q->FieldByName("FAC_LIB_TIERS").AsString();
  e.CodeTVA = texte("FAC_CODE_TVA");
  // With analytic accounting off the sections stay blank in the record; EnregistrerLigne applies
  // the same test, so the stored ones are not erased by those blanks.
  if (GestionAnalytiqueActive()) {
    e.SecN1 = texte("SEC_N1");
    e.SecN2 = texte("SEC_N2");
    e.SecN3 = texte("SEC_N3");
    e.CrCode = texte("CR_CODE");
  }
  // The columns shift by one year when the revision falls after the year end: the current document
  // is then FAC_GED_NP1 and the previous one FAC_GED. EnregistrerLigne must use the same mapping,
  // otherwise reading and saving a line would move its documents to another year.
  e.EcrGed = texte(np1 ? "FAC_GED_NP1" : "FAC_GED");
  e.EcrGedNM1 = texte(np1 ? "FAC_GED" : "FAC_GED_NM1");
  e.TauxTVA = q->FieldByName("FAC_TX_TVA").AsCurrency();
  e.MtTTC = q->FieldByName("FAC_MT_TTC").AsCurrency();
  e.MtTVA = q->FieldByName("FAC_MT_TVA").AsCurrency();
  e.MtHT = q->FieldByName("FAC_MT_HT").AsCurrency();
  e.MonnaieEcr = MonnaieDossier();
  e.Transferer = q->FieldByName("FAC_TRANSFERT").AsBoolean();
  e.RevNp1 = q->FieldByName("FAC_REV_NP1").AsBoolean();
  e.NatureEcr = texte("EA_CODE_NATURE");
  e.NumeroEcr = FacCode;
  e.DateEcr = DateFac(q->FieldByName("FAC_DATE"));
  e.TypeTiers = Param.TypeTiers;
  e.EcrCode = q->FieldByName("ECR_CODE").AsInteger();
  e.LeCode = q->FieldByName("LE_CODE").AsInteger();
  e.DateTVAValid = DateFac(q->FieldByName("FAC_DATE_TVA_VALIDE"));
  if (e.CodeTVA.empty() && e.TauxTVA != Currency()) {
    // A line typed before the codes were kept: the account's code when its rate is the line's.
    e.DateTVAValid = 0;
    std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT TVA_CODE FROM COMPTE WHERE CPT_CODE = " + Lit().Texte(e.CptHT));
    const std::string code = c->Eof() ? std::string() : Trim(c->FieldByName("TVA_CODE").AsString());
    Currency taux;
    // The rate must match exactly at the revision date. A line at 20 whose account's code gives 10
    // keeps an empty code. The code found is put in the record only; the row changes when the line
    // is saved.
    if (!code.empty() && LireTauxTVA(code, taux, DateRevision()) && taux == e.TauxTVA) {
      e.CodeTVA = code;
      e.DateTVAValid = DateValiditeTVA(code, taux, DateRevision());
    }
  }
  return e;
}

// Works on the first letter alone: AAR gives "l'avoir", FARI "la facture", and SDPC or an empty
// code "la somme".
std::string LibelleLienFacture(const std::string& Code) {
  if (!Code.empty() && Code[0] == 'A') return "l'avoir";
  if (!Code.empty() && Code[0] == 'F') return "la facture";
  return "la somme";
}

// Writes the one column that LireLigne returns as EcrGed in the current mode; the rest of the row
// is untouched, so the link can be saved without saving the line.
void EnregistrerLienGEDFacture(int32_t FacCode, const std::string& Lien) {
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE FAC_ECRITURE SET %s = %s WHERE FAC_CODE = %d",
                                              RevisionApresFinExercice() ? "FAC_GED_NP1" : "FAC_GED", Lit().Texte(Lien), FacCode));
}

int32_t EnregistrerLigne(const TypeEnregEcriture& Enreg, bool Rafraichir) {
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_REVISION", "FAC_ECRITURE", "PrimaryKey", false, mcComplet);
  t->Open();
  // A number that is no longer in the table does not fail: the line is added again as a new row.
  // The value returned may therefore differ from Enreg.NumeroEcr.
  if (Enreg.NumeroEcr >= 0 && t->FindKey({Variant(Enreg.NumeroEcr)})) t->Edit();
  else KELBdd::AjouterEnreg(*t);
  const bool np1 = RevisionApresFinExercice();
  const auto texte = [&t](const char* Colonne, const std::string& V) { t->FieldByName(Colonne).SetAsString(V); };
  // Rounds every figure to two decimals before storing it, the VAT rate included.
  const auto montant = [&t](const char* Colonne, Currency V) { t->FieldByName(Colonne).SetAsFloat(Deux(V).EnDouble()); };
  texte("FAC_CPT_HT", Enreg.CptHT);
  montant("FAC_MT_HT", Enreg.MtHT);
  montant("FAC_MT_TVA", Enreg.MtTVA);
  montant("FAC_TX_TVA", Enreg.TauxTVA);
  montant("FAC_MT_TTC", Enreg.MtTTC);
  texte("FAC_CPT_TVA", Enreg.CptTVA);
  texte("FAC_CPT_TTC", Enreg.CptTTC);
  texte("FAC_LIB_ECR", Enreg.LibelleEcr);
  texte("FAC_LIB_TIERS", Enreg.LibTiers);
  // The row takes the current revision date whatever Enreg.DateEcr holds, so saving an old line
  // again also moves its date.
  t->FieldByName("FAC_DATE").SetAsDateTime(DateRevision());
  texte("FAC_MONNAIE", std::string(1, MonnaieDossier()));
  // Judged on the rounded amounts: with 0.004 in HT and nothing else the row would hold only
  // zeros, so it is stored as not to be transferred even if the record asks for it.
  const bool sansMontant = Deux(Enreg.MtHT) == Currency() && Deux(Enreg.MtTVA) == Currency() && Deux(Enreg.MtTTC) == Currency();
  t->FieldByName("FAC_TRANSFERT").SetAsBoolean(Enreg.Transferer && !sansMontant);
  texte("EA_CODE_NATURE", Enreg.NatureEcr);
  t->FieldByName("ECR_CODE").SetAsInteger(Enreg.EcrCode);
  t->FieldByName("LE_CODE").SetAsInteger(Enreg.LeCode);
  t->FieldByName("FAC_REV_NP1").SetAsBoolean(Enreg.RevNp1);
  texte(np1 ? "FAC_GED_NP1" : "FAC_GED", Enreg.EcrGed);
  texte(np1 ? "FAC_GED" : "FAC_GED_NM1", Enreg.EcrGedNM1);
  if (GestionAnalytiqueActive()) {
    texte("SEC_N1", Enreg.SecN1);
    texte("SEC_N2", Enreg.SecN2);
    texte("SEC_N3", Enreg.SecN3);
    texte("CR_CODE", Enreg.CrCode);
  }
  texte("FAC_CODE_TVA", Enreg.CodeTVA);
  // An unknown date is stored as null, which DateFac reads back as 0.
  if (Enreg.DateTVAValid > 0) t->FieldByName("FAC_DATE_TVA_VALIDE").SetAsDateTime(Enreg.DateTVAValid);
  else t->FieldByName("FAC_DATE_TVA_VALIDE").Clear();
  t->Post();
  // Read from the table after Post, so an added line returns the number its row holds and not the
  // -1 it came in with.
  const int32_t code = t->FieldByName("FAC_CODE").AsInteger();
  // The line's rate becomes the one InitialiserNouvelleLigne proposes next. Both copy paths ask
  // for this, so after an import the nature keeps the rate of the last line copied.
  if (Rafraichir) EcrireTauxTVANature(Enreg.NatureEcr, Deux(Enreg.TauxTVA));
  return code;
}

// ---- Copy of the entries booked after the revision date ------------------------------------------------------

int32_t ClasseCompteLigne(const std::string& Compte) {
  // Sorts accounts by prefix: 1 for 40 or F, 2 for 41 or C, 3 for 445, 4 for 6 or 2, 5 for 7, and
  // 0 for the rest. ProfilReconnu accepts no profile with a 0, so an entry with a line on 512000
  // is never copied as a whole.
  const auto debut = [&Compte](const char* Prefixe) { return Compte.rfind(Prefixe, 0) == 0; };
  if (debut("40") || debut("F")) return 1;
  if (debut("41") || debut("C")) return 2;
  if (debut("445")) return 3;
  if (debut("6") || debut("2")) return 4;
  if (debut("7")) return 5;
  return 0;
}

namespace {

// Each profile accepted holds exactly one HT line (4 or 5), which lets CopierEcritureComplete make
// a single record of the entry. A third-party line must match its HT class: 1 goes with 4 and 2
// with 5, so {1, 3, 5} is refused.
bool ProfilReconnu(const std::vector<int32_t>& Classes) {
  if (Classes.size() == 2) {
    static const int32_t profils[][2] = {{1, 4}, {4, 1}, {2, 5}, {5, 2}, {4, 3}, {3, 4}, {5, 3}, {3, 5}};
    for (const auto& p : profils)
      if (Classes[0] == p[0] && Classes[1] == p[1]) return true;
    return false;
  }
  if (Classes.size() != 3) return false;
  // Sorted on a copy, so three lines match in any order: {4, 3, 1} and {1, 4, 3} both become {1,
  // 3, 4}. The two-line profiles reach the same result by listing both orders.
  std::vector<int32_t> tries = Classes;
  std::sort(tries.begin(), tries.end());
  return tries == std::vector<int32_t>{1, 3, 4} || tries == std::vector<int32_t>{2, 3, 5};
}

// One line from a whole entry; false when its HT account lies outside the nature's range (nothing stored).
bool CopierEcritureComplete(int32_t EcrCode, const TParamAssistant& Param, const std::string& CompteTransfert) {
  TypeEnregEcriture e;
  // The assistant window's caption, kept when the entry has no third-party line.
  e.LibelleEcr = Param.Titre + " au " + DateToStr(DateRevision());
  e.MonnaieEcr = MonnaieDossier();
  e.Transferer = true;
  e.NatureEcr = Param.Code;
  e.NumeroEcr = -1;
  e.DateEcr = DateRevision();
  e.TypeTiers = Param.TypeTiers;
  e.EcrCode = EcrCode;
  e.RevNp1 = RevisionApresFinExercice();
  // SOLDE is debit minus credit. For FAR, a third-party credit of 1200 gives -1200 and is turned
  // into TTC 1200, while debits of 1000 and 200 stay HT 1000 and VAT 200. For a nature with TTC at
  // debit all the signs are reversed.
  const bool t = Param.TTCAuCredit;
  const TFourchette& plage = FourchetteFacture(Param.FiltreHT);
  bool refusee = false;
  std::string codeLigne;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT ECRITURE.ECR_CODE, ECR_MON, LE_CODE, LE_ORDRE, LE_LIB, (LE_DEB_ORG - LE_CRE_ORG) AS SOLDE, "
                            "CPT_CODE, TVA_CODE, ECR_GED FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                            "LIGNE_ECRITURE.ECR_CODE WHERE (ECRITURE.ECR_CODE = %d) ORDER BY CPT_CODE",
                            EcrCode));
  for (; !q->Eof(); q->Next()) {
    e.EcrGed = q->FieldByName("ECR_GED").AsString();
    const std::string compte = Trim(q->FieldByName("CPT_CODE").AsString());
    const Currency solde = q->FieldByName("SOLDE").AsCurrency();
    switch (ClasseCompteLigne(compte)) {
      case 1:
      case 2:
        // The transfer account replaces the third party's own account in the stored line; the
        // third party survives only through the name read into LibTiers.
        e.CptTTC = CompteTransfert;
        e.MtTTC = t ? -solde : solde;
        e.LibTiers = LibelleCompte(compte);
        e.LibelleEcr = q->FieldByName("LE_LIB").AsString();
        break;
      case 3:
        e.MtTVA = t ? solde : -solde;
        break;
      case 4:
      case 5:
        e.LeCode = q->FieldByName("LE_CODE").AsInteger();
        e.CptHT = compte;
        e.MtHT = t ? solde : -solde;
        codeLigne = Trim(q->FieldByName("TVA_CODE").AsString());
        // A text comparison against the nature's own range. For FAR, "607000" passes and "213500"
        // is refused. The profile leaves a single HT line, so no later line can overwrite this
        // result.
        refusee = compte < plage.Deb || compte > plage.Fin;
        break;
      default:
        break;
    }
  }
  // Tested after the loop and before EnregistrerLigne, so a refused entry leaves no partial line
  // behind.
  if (refusee) return false;
  e.CptTVA = LireValeurDossierCompte("FAC_PARAM_COMPTE", Param.CptTVA);
  // The rate is derived only from positive amounts. A reversed entry, with negative HT, or one
  // without VAT keeps the ledger line's code with a rate of zero.
  if (e.MtHT > Currency() && e.MtTVA > Currency()) {
    // VAT rounded to the cent rarely gives back the exact rate. HT 3.33 with VAT 0.67 gives 20.12,
    // so 20.1; a line code at 20 does not match, and the account's code is taken with its own rate
    // when that can be read. With no such code, 20.1 is stored.
    const Currency r = KELFormater::ArrondiDecimal(Currency::DepuisDouble(e.MtTVA.EnDouble() * 100 / e.MtHT.EnDouble()), 1);
    Currency taux;
    if (!codeLigne.empty() && LireTauxTVA(codeLigne, taux, DateRevision()) && taux == r) {
      e.CodeTVA = codeLigne;
      e.TauxTVA = taux;
    } else {
      std::unique_ptr<TKELQuery> c =
          KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TVA_CODE FROM COMPTE WHERE CPT_CODE = " + Lit().Texte(e.CptHT));
      e.CodeTVA = c->Eof() ? std::string() : Trim(c->FieldByName("TVA_CODE").AsString());
      e.TauxTVA = r;
      if (!e.CodeTVA.empty() && LireTauxTVA(e.CodeTVA, taux, DateRevision())) e.TauxTVA = taux;
    }
    e.DateTVAValid = DateValiditeTVA(e.CodeTVA, e.TauxTVA, DateRevision());
  } else {
    e.TauxTVA = Currency();
    e.CodeTVA = codeLigne;
  }
  EnregistrerLigne(e, true);
  return true;
}

// The fallback for entries without a recognised profile: each ledger line whose account lies
// within the bounds becomes a stored line of its own, with VAT computed from its code rather than
// read from the entry. The result counts lines, not entries.
int32_t CopierLignesEcriture(int32_t EcrCode, const TParamAssistant& Param, const std::string& CompteTransfert,
                             const std::string& CptDeb, const std::string& CptFin) {
  std::vector<int32_t> lignes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE (ECR_CODE = %d) AND (CPT_CODE >= %s) AND (CPT_CODE <= %s) "
                              "ORDER BY LE_CODE",
                              EcrCode, Lit().Texte(CptDeb), Lit().Texte(CptFin)));
    for (; !q->Eof(); q->Next()) lignes.push_back(q->FieldByName("LE_CODE").AsInteger());
  }
  for (const int32_t le : lignes) {
    TypeEnregEcriture e = PreparerEnreg(le, Param);
    e.CptTTC = CompteTransfert;
    // DateEcr is the revision date set by PreparerEnreg, not the date of the ledger entry, so
    // every line of the batch gets the same flag.
    e.RevNp1 = e.DateEcr > FinExercice();
    EnregistrerLigne(e, true);
  }
  return static_cast<int32_t>(lignes.size());
}

}  // namespace

// The count returned mixes two units: one for an entry copied whole, one for each line of an entry
// copied line by line. CptDeb and CptFin limit only the second kind; whole entries are checked
// against the nature's range even when narrower bounds are given.
int32_t CopierEcrituresApresRevision(const TParamAssistant& Param, const std::vector<int32_t>& Ecritures,
                                     const std::string& CompteTransfert, std::string CptDeb, std::string CptFin) {
  if (Param.Code.empty()) return 0;
  const TFourchette& plage = FourchetteFacture(Param.FiltreHT);
  if (CptDeb.empty()) CptDeb = plage.Deb;
  if (CptFin.empty()) CptFin = plage.Fin;
  int32_t copiees = 0;
  bool refus = false;
  TAttente attente("AttenteRecup");
  attente.SetTexte("Importation des écritures.");
  attente.SetPosition(0);
  attente.SetValeurMax(static_cast<int>(Ecritures.size()));
  attente.SurTraitement = [&](TAttente* A) {
    for (const int32_t ecr : Ecritures) {
      if (A != nullptr) A->SetPosition(A->Position() + 1);
      std::vector<int32_t> classes;
      {
        std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
            "DB_D_COMPTA", Format("SELECT CPT_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_ORDRE, LE_CODE", ecr));
        for (; !q->Eof(); q->Next()) classes.push_back(ClasseCompteLigne(Trim(q->FieldByName("CPT_CODE").AsString())));
      }
      // An entry of three or more lines that fails the profile test goes line by line. One of two
      // lines that fails it, or of a single line, is skipped without being counted and without
      // setting refus.
      if ((classes.size() == 2 || classes.size() == 3) && ProfilReconnu(classes)) {
        if (CopierEcritureComplete(ecr, Param, CompteTransfert)) ++copiees;
        else refus = true;
      } else if (classes.size() >= 3) {
        copiees += CopierLignesEcriture(ecr, Param, CompteTransfert, CptDeb, CptFin);
      }
    }
  };
  attente.Executer();
  // One message covers the whole batch, however many entries were refused; the others have already
  // been stored by then.
  if (refus)
    KelMessageDlg::Afficher(Format("Attention certaines écritures n'ont pu être copiées car leurs comptes ne correspondent pas à ceux "
                                   "attendus dans l'DAZ !\r\nLes comptes de hors taxe attendus sont: %s à %s.",
                                   plage.Deb, plage.Fin),
                            mtWarning, mbOKSeul);
  return copiees;
}

// ---- Generation -------------------------------------------------------------------------------------------------

int32_t PreparerEcritureFacture(TGenererEcritureAssistant& gen, const TParamAssistant& Param, bool Rapprochement,
                                TAttente* Attente) {
  // Returns the number of rows read, 0 when there is nothing to post and -1 when the revision
  // parameters are refused. The generator is not touched before these checks pass, so with 0 or -1
  // it holds no entry to use.
  if (Param.Code.empty()) return 0;
  struct TRow {
    std::string Ht, Tva, Ttc, Lib, Tiers, Ged, CodeTVA, N1, N2, N3, Cr;
    Currency MtHT, MtTVA, MtTTC;
    TDateTime DateTVA = 0;
  };
  const bool np1 = RevisionApresFinExercice();
  std::vector<TRow> rows;
  {
    // A reconciliation takes all the lines of the nature, even those marked as not to be
    // transferred; a generation takes only the marked ones.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT * FROM FAC_ECRITURE WHERE %s %s ORDER BY FAC_CPT_HT, FAC_CODE", ConditionNature(Param.Code),
                                Rapprochement ? "" : "AND (FAC_TRANSFERT = TRUE)"));
    for (; !q->Eof(); q->Next()) {
      TRow r;
      r.Ht = Trim(q->FieldByName("FAC_CPT_HT").AsString());
      r.Tva = Trim(q->FieldByName("FAC_CPT_TVA").AsString());
      r.Ttc = Trim(q->FieldByName("FAC_CPT_TTC").AsString());
      r.Lib = q->FieldByName("FAC_LIB_ECR").AsString();
      r.Tiers = q->FieldByName("FAC_LIB_TIERS").AsString();
      r.Ged = q->FieldByName(np1 ? "FAC_GED_NP1" : "FAC_GED").AsString();
      r.CodeTVA = Trim(q->FieldByName("FAC_CODE_TVA").AsString());
      r.DateTVA = DateFac(q->FieldByName("FAC_DATE_TVA_VALIDE"));
      r.N1 = Trim(q->FieldByName("SEC_N1").AsString());
      r.N2 = Trim(q->FieldByName("SEC_N2").AsString());
      r.N3 = Trim(q->FieldByName("SEC_N3").AsString());
      r.Cr = Trim(q->FieldByName("CR_CODE").AsString());
      r.MtHT = q->FieldByName("FAC_MT_HT").AsCurrency();
      r.MtTVA = q->FieldByName("FAC_MT_TVA").AsCurrency();
      r.MtTTC = q->FieldByName("FAC_MT_TTC").AsCurrency();
      rows.push_back(std::move(r));
    }
  }
  if (rows.empty()) return 0;
  if (!VerifierParametresRevision()) return -1;
  if (Attente != nullptr) {
    Attente->SetPosition(0);
    Attente->SetValeurMax(3 * static_cast<int>(rows.size()));
  }
  // Each of the row's three lines is one step, added or not.
  const auto avancer = [Attente] {
    if (Attente != nullptr) Attente->SetPosition(Attente->Position() + 1);
  };
  int a, mois, jour;
  DecodeDate(DateRevision(), a, mois, jour);
  const bool analytique = GestionAnalytiqueActive();
  gen.SetGererAnalytique(analytique);
  gen.SetCodeORI(Param.CodeORI);
  gen.SousTitre = Param.Titre + " au " + DateToStr(DateRevision());
  gen.InitEcriture(a, mois, MonnaieDossier(), JournalRevision(), Param.Extourne, ReferenceFacture(Param));
  TAnnexeORI annexe = taoChargeAPayer;
  // The initial value of annexe has no meaning of its own; it is used below only when this flag is
  // true.
  const bool avecAnnexe = AnnexeNatureFacture(Param.CodeORI, annexe);
  for (const TRow& r : rows) {
    if (Attente != nullptr) Attente->SetTexte(r.Tiers);
    bool s = Param.TTCAuCredit;
    Currency ht = r.MtHT, tva = r.MtTVA, ttc = r.MtTTC;
    // Taken before the signs are turned, so the annex receives the signed TTC while the ledger
    // line gets a positive amount.
    const Currency mtAnnexe = r.MtTTC;
    // A negative HT changes sides instead of posting negative figures. For FAR, -100, -20 and -120
    // become HT 100 and VAT 20 at credit and TTC 120 at debit. The sign of HT alone decides the
    // side for all three lines.
    if (ht < Currency()) {
      s = !s;
      ht = -ht;
      if (tva < Currency()) tva = -tva;
      if (ttc < Currency()) ttc = -ttc;
    }
    // Called straight after each ledger line with the same debit and credit, and does nothing
    // unless analytic accounting is on and the account is an analytic one.
    const auto ana = [&](const std::string& Compte, Currency Deb, Currency Cre) {
      if (analytique && CompteAnalytique(Compte)) gen.AjouterAnalytique(r.N1, r.N2, r.N3, Deb, Cre, r.Cr);
    };
    if (ht != Currency()) {
      const Currency deb = s ? ht : Currency(), cre = s ? Currency() : ht;
      // Comes before the line is added, and only for the HT account; the VAT and TTC accounts go
      // through no such proposal.
      ProposerCreationCompteAnalytique(r.Ht, r.N1, r.Cr);
      gen.AjouterLigne(jour, "", r.Lib, deb, cre, r.Ht, r.CodeTVA, r.DateTVA, "", r.Ged, -1);
      ana(r.Ht, deb, cre);
    }
    avancer();
    if (tva != Currency()) {
      const Currency deb = s ? tva : Currency(), cre = s ? Currency() : tva;
      // The VAT code and its date go on the HT line only; here they are left blank.
      gen.AjouterLigne(jour, "", r.Lib, deb, cre, r.Tva, "", 0, "", r.Ged, -1);
      ana(r.Tva, deb, cre);
    }
    avancer();
    if (ttc != Currency()) {
      const Currency deb = s ? Currency() : ttc, cre = s ? ttc : Currency();
      // Natures with an annex use the longer call, which also passes the annex, the CodeORI and
      // the signed amount; the "sommes dues" use the plain one.
      if (avecAnnexe)
        gen.AjouterLigne(jour, "", r.Lib, deb, cre, r.Ttc, annexe, Param.CodeORI, mtAnnexe, false, 0, 0, "", 0, "", false, r.Ged);
      else
        gen.AjouterLigne(jour, "", r.Lib, deb, cre, r.Ttc, "", 0, "", r.Ged, -1);
      ana(r.Ttc, deb, cre);
    }
    avancer();
  }
  gen.SetFctCode(Param.Fct);
  return static_cast<int32_t>(rows.size());
}

// Only the automatic generation returns a result. Null covers nothing to post, refused parameters,
// a reconciliation and a preview alike, so it can't be read as a failure.
std::unique_ptr<TORIGenRetour> GenererEcritureFacture(const TParamAssistant& Param, bool Rapprochement, bool GenAuto,
                                                      bool SaisieAnaAuto) {
  TGenererEcritureAssistant gen;
  int32_t lignes = 0;
  TAttente attente("AttenteGenerer");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [&](TAttente* A) { lignes = PreparerEcritureFacture(gen, Param, Rapprochement, A); };
  attente.Executer();
  // Stops on both 0 and -1, before a generator without an entry could be reconciled or previewed.
  if (lignes <= 0) return nullptr;
  if (Rapprochement) {
    gen.SetTitreRapprochement(Param.Titre);
    gen.Rapprocher(nroEcriture, Param.CodeORI);
    return nullptr;
  }
  // Set before either way of generating, so both work with the number found for this nature's
  // reference. A reconciliation has already returned and does not look it up.
  gen.NumeroEcritureEuro = ChercherEcritureParReference(ReferenceFacture(Param), true);
  if (GenAuto) return gen.GenererSansPrevisualisation(SaisieAnaAuto);
  gen.Previsualiser();
  return nullptr;
}

}  // namespace kel
