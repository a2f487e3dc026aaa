/*
 * Supports the entry of a periodic item, from its texts and date checks to its computation and
 * storage. An item can start empty, from an item of the previous year picked through
 * ChargesAChoisir and ChargeChoisie, or from an entry line through ChargePeriodiqueDeLigne.
 * Cper_Code decides what saving does: -1 inserts a new item, another value updates that one.
 * Le_Code above 0 marks an item linked to an entry line, for which the dates may both be left
 * empty.
 */
#include "yearend/periodic/SaisieChargePeriodique.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "accounting/ValeursRevision.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "entries/engine/EcritureTypes.h"
#include "yearend/periodic/ChargePeriodique.h"

namespace kel {

namespace {

constexpr const char* MsgDateInvalide = "La date n'est pas valide !";

// Drops the time of day and gives 0 for a null field or a day value of 1 or less, so that 0 means
// no date in the choices offered.
TDateTime DateChamp(const TField& F) {
  if (F.IsNull()) return 0;
  const TDateTime d = std::floor(F.AsDateTime());
  return d <= 1 ? 0 : d;
}

// False for an empty account as well, which callers then treat like a product account.
bool CompteDeCharges(const std::string& Compte) { return Compte.rfind('6', 0) == 0; }

// The regularisation account a posted line proposes: outside the detailed layout the account's own one of the kind,
// then the dossier's (or the firm's) account of the kind.
std::string CompteRegulDeLigne(const std::string& Compte, TTypeChargePeriodique Type, bool Detaille) {
  // Every kind but the prepaid product uses the charge columns. ChargePeriodiqueDeLigne passes
  // only the two prepaid kinds.
  const bool produit = Type == tcpProduitConstateAvance;
  if (!Detaille) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT %s AS REGUL FROM CHARGE_LISTE WHERE CPT_CODE = %s", produit ? "CPT_REGUL_PCA" : "CPT_REGUL_CCA",
                                KELValSQLJet::Instance().Texte(Compte)));
    const std::string propre = q->Eof() ? std::string() : Trim(q->FieldByName("REGUL").AsString());
    // A blank account in the list, like an account not listed, falls through to the dossier's
    // parameter.
    if (!propre.empty()) return propre;
  }
  return Trim(LireValeurDossierCompte("CHARGE_PARAM_COMPTE", produit ? "CPC_PCA" : "CPC_CCA", nullptr,
                                      TFiltreCabinet{"CPC_UTIL_NPC", DossierSousNPC(), true}));
}

}  // namespace

// The texts are static, so the pointer stays valid for the whole run and must not be freed. A kind
// without texts gives null, which callers have to test.
const TTextesChargePeriodique* TextesChargePeriodique(TTypeChargePeriodique Type) {
  static const TTextesChargePeriodique cca{"d'une charge périodique constatée d'avance.", "Mt. Constaté d'avance",
                                           "Compte de charges constatées d'avance", "CPC_CCA", "CCA - "};
  static const TTextesChargePeriodique cap{"d'une charge périodique à payer", "Mt. à payer", "Compte de charges à payer",
                                           "CPC_CAP", "CAP - "};
  static const TTextesChargePeriodique pca{"d'un produit périodique constaté d'avance.", "Mt. Constaté d'avance",
                                           "Compte de produits constatés d'avance", "CPC_PCA", "PCA - "};
  static const TTextesChargePeriodique par{"d'un produit périodique à recevoir", "Mt. à recevoir",
                                           "Compte de produits à recevoir", "CPC_PAR", "PAR - "};
  switch (Type) {
    case tcpChargeConstateAvance: return &cca;
    case tcpChargeAPayer: return &cap;
    case tcpProduitConstateAvance: return &pca;
    case tcpProduitRecevoir: return &par;
    default: return nullptr;
  }
}

std::string TitreSaisieChargePeriodique(const TypeEnregChargePeriodique& Enreg) {
  const TTextesChargePeriodique* t = TextesChargePeriodique(Enreg.TypeCharge);
  const std::string mots = t ? t->Mots : "";
  // A kind without texts leaves just the first word and its space.
  return (Enreg.Cper_Code == -1 ? "Saisie " : "Modification ") + mots;
}

std::string LibelleSaisieChargePeriodique(const TypeEnregChargePeriodique& Enreg) {
  const TTextesChargePeriodique* t = TextesChargePeriodique(Enreg.TypeCharge);
  // An existing item keeps its label as stored, so a prefix the user removed does not come back.
  if (Enreg.Cper_Code != -1 || t == nullptr) return Enreg.LibelleEcriture;
  // The prefix is searched anywhere in the label, not only at its start: "Loyer" becomes "CCA -
  // Loyer", and "CCA - Loyer" is left alone.
  if (Enreg.LibelleEcriture.find(t->Prefixe) != std::string::npos) return Enreg.LibelleEcriture;
  return t->Prefixe + Enreg.LibelleEcriture;
}

// Recognises an input mask nobody has filled in: "__/__/____" and an empty text are both empty,
// while "0_/__/____" is not.
bool DateChargeVide(const std::string& Texte) {
  for (char c : Texte)
    if (c != ' ' && c != '_' && c != '/') return false;
  return true;
}

TDateTime DateTexteCharge(const std::string& Texte) {
  TDateTime d = 0;
  std::string t = Texte;
  for (char& c : t)
    if (c == ' ' || c == '_') c = '*';
  if (!KELDateHeure::VerifDate(t) || !TryStrToDate(t, d)) return 0;
  return std::floor(d);
}

// The first failing check decides the field and the message returned. Each text is checked by
// itself before the two dates are compared, and Valide is set only where the dates are accepted.
TControleDatesCharge ControlerDatesChargePeriodique(const TypeEnregChargePeriodique& Enreg, const std::string& TexteDebut,
                                                   const std::string& TexteFin) {
  TControleDatesCharge r;
  const bool lie = Enreg.Le_Code > 0;
  const bool debVide = DateChargeVide(TexteDebut), finVide = DateChargeVide(TexteFin);
  const auto refuser = [&r](TChampDateCharge Champ, const char* Message) {
    r.Champ = Champ;
    r.Message = Message;
    return r;
  };
  // An empty date passes this stage for a linked item only; a date partly typed in is refused for
  // both sorts of item.
  if ((!lie || !debVide) && DateTexteCharge(TexteDebut) <= 0) return refuser(cdcDebut, MsgDateInvalide);
  if ((!lie || !finVide) && DateTexteCharge(TexteFin) <= 0) return refuser(cdcFin, MsgDateInvalide);
  // A linked item may have no period at all. It is accepted here, with Debut and Fin not set from
  // the texts.
  if (lie && debVide && finVide) {
    r.Valide = true;
    return r;
  }
  // A linked item with one date only: its period cannot be read.
  if (debVide) return refuser(cdcDebut, MsgDateInvalide);
  if (finVide) return refuser(cdcFin, MsgDateInvalide);
  r.Debut = DateTexteCharge(TexteDebut);
  r.Fin = DateTexteCharge(TexteFin);
  // Applies to the two kinds still to pay or receive, not to the prepaid ones. A start on the
  // revision date itself is accepted, and one day later is refused.
  if ((Enreg.TypeCharge == tcpChargeAPayer || Enreg.TypeCharge == tcpProduitRecevoir) &&
      r.Debut > std::floor(DateRevision()))
    return refuser(cdcDebut, "La date de début doit être inférieure à la date de passage des écritures !");
  // Equal dates pass, giving a period of a single day.
  if (r.Debut > r.Fin) return refuser(cdcDebut, "Les dates sont inversées !");
  r.Valide = true;
  return r;
}

// TypeCharge, Montant and Tmp_Date must be set before the call, as the result is derived from
// them. The dates passed in are used for the computation but not stored in Enreg.
void CalculerChargePeriodique(TypeEnregChargePeriodique& Enreg, TDateTime Debut, TDateTime Fin) {
  Enreg.Prorata = CalculerProrataEcriture(Enreg.TypeCharge, Debut, Fin, std::floor(DateRevision()), Enreg.Tmp_Date);
  Enreg.MontantConstateAvance = AppliquerProrata(Enreg.Prorata, Enreg.Montant);
}

// An empty list means that no third-party accounts are defined for the kind.
std::vector<std::string> FiltreComptesTiers(TTypeChargePeriodique Type) {
  if (Type == tcpChargeAPayer) return {"4282", "4284", "4286", "4382", "4386", "4481", "4482", "4486", "457", "5186"};
  if (Type == tcpProduitRecevoir) return {"4287", "4387", "4487", "5187", "5188"};
  return {};
}

// Returns the code of the item, the new one after an insertion. For an existing item the same code
// comes back whether or not a row was updated.
int32_t EnregistrerChargePeriodique(const TypeEnregChargePeriodique& Enreg) {
  const KELValSQL& l = KELValSQLJet::Instance();
  const bool nouveau = Enreg.Cper_Code == -1;
  // CPER_CODE is a plain integer key: a new item takes the next code after the highest. Written by statements,
  // so that a caller's write block undoes the whole of it.
  int32_t code = Enreg.Cper_Code;
  if (nouveau) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_REVISION", "SELECT MAX(CPER_CODE) AS MAXCODE FROM CHARGE_PERIODIQUE");
    // MAX over an empty table is null and counts as 0, so the first item gets code 1; with a
    // highest code of 41 the next is 42.
    code = (q->Eof() || q->FieldByName("MAXCODE").IsNull() ? 0 : q->FieldByName("MAXCODE").AsInteger()) + 1;
  } else {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT COUNT(*) AS NB FROM CHARGE_PERIODIQUE WHERE CPER_CODE = %d", Enreg.Cper_Code));
    // The item has been deleted in the meantime: nothing is written and it is not created again.
    if (q->Eof() || q->FieldByName("NB").AsInteger() == 0) return Enreg.Cper_Code;
  }
  // Saving always selects the item and clears CPER_GENERER, whatever Cocher and Generer hold in
  // Enreg. CPER_PROV_NM1 is not among the columns, so an update keeps the previous year's amount
  // of an item picked through ChargeChoisie.
  const std::vector<std::pair<const char*, std::string>> valeurs{
      {"CPER_LIB", l.Texte(Enreg.LibelleEcriture)},
      {"CPER_MT_SAISIE", KELValSQL::Monnaie(Enreg.Montant)},
      {"CPER_DATE_DEB", l.LaDate(std::floor(Enreg.DateDebut))},
      {"CPER_DATE_FIN", l.LaDate(std::floor(Enreg.DateFin))},
      {"CPER_CPT_REGUL", l.Texte(Enreg.CptRegul)},
      {"CPER_COCHER", l.Booleen(true)},
      {"CPER_GENERER", l.Booleen(false)},
      {"CPER_TYPE_CHARGE", std::to_string(static_cast<int>(Enreg.TypeCharge))},
      {"CPT_CODE", l.Texte(Enreg.Compte)},
      {"LE_CODE", std::to_string(Enreg.Le_Code)},
  };
  std::string colonnes = "CPER_CODE", litteraux = std::to_string(code), affectations;
  // One pass prepares both statements, so insertion and update cannot differ in their columns.
  // CPER_CODE stands in the insertion's list only, since the update uses it as its condition.
  for (const auto& [colonne, valeur] : valeurs) {
    colonnes += std::string(", ") + colonne;
    litteraux += ", " + valeur;
    affectations += std::string(affectations.empty() ? "" : ", ") + colonne + " = " + valeur;
  }
  KELBdd::ExecuterSQL("DB_D_REVISION",
                      nouveau ? Format("INSERT INTO CHARGE_PERIODIQUE (%s) VALUES (%s)", colonnes, litteraux)
                              : Format("UPDATE CHARGE_PERIODIQUE SET %s WHERE CPER_CODE = %d", affectations, code));
  return code;
}

// Offers the account's items that have an amount for the previous year but none yet for this one
// and no entry line. A Type other than tcPeriodique reads CHARGE_CONSTATE_AVANCE instead, with the
// same three conditions on its own columns.
std::vector<TChoixCharge> ChargesAChoisir(TTypeCharge Type, const std::string& Compte) {
  const KELValSQL& l = KELValSQLJet::Instance();
  const bool per = Type == tcPeriodique;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION",
      per ? Format("SELECT * FROM CHARGE_PERIODIQUE WHERE (CPT_CODE = %s) AND (CPER_MT_SAISIE = %s) AND (LE_CODE = -1) AND "
                   "(CPER_PROV_NM1 > 0) ORDER BY CPER_CODE",
                   l.Texte(Compte), KELValSQL::Monnaie(Currency()))
          : Format("SELECT * FROM CHARGE_CONSTATE_AVANCE WHERE (CPT_CODE = %s) AND (CCA_MT_SAISIE = %s) AND (LE_CODE = -1) AND "
                   "(CCA_MT_SAISIE_NM1 > 0) ORDER BY CCA_CODE",
                   l.Texte(Compte), KELValSQL::Monnaie(Currency())));
  std::vector<TChoixCharge> r;
  for (; !q->Eof(); q->Next()) {
    TChoixCharge c;
    // Only the fields of the table read are filled: dates for a periodic item, percentage and
    // fraction for the other sort.
    if (per) {
      c.Code = q->FieldByName("CPER_CODE").AsInteger();
      c.Libelle = q->FieldByName("CPER_LIB").AsString();
      c.ProvNM1 = q->FieldByName("CPER_PROV_NM1").AsCurrency();
      c.DateDeb = DateChamp(q->FieldByName("CPER_DATE_DEB"));
      c.DateFin = DateChamp(q->FieldByName("CPER_DATE_FIN"));
    } else {
      c.Code = q->FieldByName("CCA_CODE").AsInteger();
      c.Libelle = q->FieldByName("CCA_LIB").AsString();
      c.ProvNM1 = q->FieldByName("CCA_MT_SAISIE_NM1").AsCurrency();
      c.Pourcentage = q->FieldByName("CCA_POURCENTAGE").AsCurrency();
      // The column is read as a floating value, so it is rounded rather than cut: 5.9999 gives 6,
      // not 5.
      c.Divise = static_cast<int32_t>(std::lround(q->FieldByName("CCA_DIVIDENDE").AsFloat()));
      c.Diviseur = static_cast<int32_t>(std::lround(q->FieldByName("CCA_DIVISEUR").AsFloat()));
    }
    r.push_back(std::move(c));
  }
  return r;
}

// An account beginning with 6 gives "CCA N-1 à sélectionner pour CCA au" and the revision date;
// any other account gives PCA in both places.
std::string TitreChoixCharge(const std::string& Compte) {
  const std::string k = CompteDeCharges(Compte) ? "CCA" : "PCA";
  return k + " N-1 à sélectionner pour " + k + " au " + DateToStr(DateRevision());
}

// Taking over the code of the choice makes the later saving update that item instead of adding a
// second one. The account, the amount and the line link remain those of Charge.
TypeEnregChargePeriodique ChargeChoisie(const TypeEnregChargePeriodique& Charge, const TChoixCharge& Choix) {
  TypeEnregChargePeriodique e = Charge;
  e.Cper_Code = Choix.Code;
  // On 6132 the label "Loyer" becomes "CCA - Loyer". On 7061, or when the label is empty, the
  // label of the chosen item is used as it stands.
  if (!CompteDeCharges(e.Compte) || e.LibelleEcriture.empty()) e.LibelleEcriture = Choix.Libelle;
  else e.LibelleEcriture = "CCA - " + e.LibelleEcriture;
  e.DateDebut = Choix.DateDeb;
  e.DateFin = Choix.DateFin;
  return e;
}

// Prepares the prepaid item that goes with an entry line, either from the item already stored or
// as a new proposal. Returns false, with Charge untouched, when the line cannot carry one.
bool ChargePeriodiqueDeLigne(int32_t Annee, int32_t Mois, int32_t CperCode, const TLigneEcriture& Ligne, bool MtnNonModifiable,
                             TypeEnregChargePeriodique& Charge) {
  // Rounded before the test, so a tiny remainder between debit and credit counts as zero and the
  // line is refused.
  const Currency net = KELFormater::ArrondiMonnetaire(Ligne.LE_DEB_ORG - Ligne.LE_CRE_ORG);
  if (net == Currency() || Ligne.CPT_CODE.empty() || (Ligne.CPT_CODE[0] != '6' && Ligne.CPT_CODE[0] != '7')) return false;
  TypeEnregChargePeriodique e;
  e.Le_Code = Ligne.LE_CODE;
  e.Compte = Ligne.CPT_CODE;
  e.MontantNonModifiable = MtnNonModifiable;
  const bool produit = ModeComptePeriodique(Ligne.CPT_CODE) == tpProduit;
  e.TypeCharge = produit ? tcpProduitConstateAvance : tcpChargeConstateAvance;
  // The amount follows the account's direction: a product line credited with 1200 has a net of
  // -1200 and gives 1200.
  e.Montant = produit ? Currency() - net : net;
  // The line holds only its day; month and year come from the caller and must be those of its
  // entry.
  e.Tmp_Date = EncodeDate(Annee, Mois, Ligne.LE_JOUR);
  e.Cocher = true, e.Generer = false, e.Tmp_Code = -1, e.Tmp_Piece.clear();

  const KELValSQL& val = KELValSQLJet::Instance();
  // A line whose code is -1 cannot identify its item, so the search goes by CperCode. Otherwise
  // kind, account and line code must all match.
  std::string sql = "SELECT CPER_CODE, CPER_LIB, CPER_DATE_DEB, CPER_DATE_FIN, CPER_CPT_REGUL FROM CHARGE_PERIODIQUE ";
  if (Ligne.LE_CODE == -1)
    sql += Format("WHERE (CPER_CODE = %d)", CperCode);
  else
    sql += Format("WHERE (CPER_TYPE_CHARGE = %d) AND (CPT_CODE = %s) AND (LE_CODE = %d)", static_cast<int>(e.TypeCharge),
                  val.Texte(Ligne.CPT_CODE).c_str(), Ligne.LE_CODE);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", sql);
  int n = 0;
  // Two rows are enough to know that the match is not unique, so reading stops there.
  for (; !q->Eof() && n < 2; q->Next()) {
    if (n == 0) {
      e.Cper_Code = q->FieldByName("CPER_CODE").AsInteger();
      e.LibelleEcriture = q->FieldByName("CPER_LIB").AsString();
      e.DateDebut = q->FieldByName("CPER_DATE_DEB").AsDateTime();
      e.DateFin = q->FieldByName("CPER_DATE_FIN").AsDateTime();
      e.CptRegul = Trim(q->FieldByName("CPER_CPT_REGUL").AsString());
    }
    ++n;
  }
  const bool detaille = TypeGenEcrPeriodique() == tgeDetaille;
  if (n == 1) {
    // The item's own account counts in the detailed layout only.
    if (!detaille || e.CptRegul.empty()) e.CptRegul = CompteRegulDeLigne(e.Compte, e.TypeCharge, detaille);
    // The computation uses the line's present amount, not the one stored with the item, so a
    // changed line gives a new result.
    CalculerChargePeriodique(e, e.DateDebut, e.DateFin);
  } else {
    // Reached with no match or with several. The values copied from the first of several rows are
    // replaced, so the proposal starts as a new item with the line's label and no dates.
    e.Cper_Code = -1;
    e.LibelleEcriture = Ligne.LE_LIB;
    e.DateDebut = e.DateFin = 0;
    e.CptRegul = CompteRegulDeLigne(e.Compte, e.TypeCharge, detaille);
    e.Prorata = TProrata{};
    e.MontantConstateAvance = Currency();
  }
  // The caller's record is replaced as a whole at the end, so nothing of its former content is
  // kept.
  Charge = e;
  return true;
}

}  // namespace kel
