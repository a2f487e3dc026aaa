/*
 * Turns the checked items of a range of accounts into regularisation lines and hands them to the
 * entry engine. GenererEcrituresChargePeriodique fills an object and runs Executer, which calls
 * Preparer under the wait window; Preparer opens an entry per account, and LignesDuType adds to it
 * the lines of one kind. All these steps write into the same TGenererEcritureAssistant, so an
 * entry must be opened before its lines are added. Accounts, labels and layout are read through
 * the small functions at the top, which go from the most specific level to the most general.
 */
#include "yearend/periodic/ChargePeriodique.h"

#include <algorithm>
#include <cmath>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

const KELValSQL& LitPer() { return KELValSQLJet::Instance(); }
constexpr const char* TableParam = "CHARGE_PARAM_COMPTE";

// Selects the firm's parameter row by the dossier's chart; LireParamComptePeriodique applies the
// same condition in its own SQL.
TFiltreCabinet FiltreNPC() { return TFiltreCabinet{"CPC_UTIL_NPC", DossierSousNPC(), true}; }

// The columns of a kind: the dossier's and firm's account, the account-level account, and their labels.
struct TColonnesType {
  // Param and ParamLib are columns of CHARGE_PARAM_COMPTE, Liste and ListeLib columns of
  // CHARGE_LISTE. They are put into SQL unquoted, so they must stay constants.
  const char* Param;
  const char* Liste;
  const char* ParamLib;
  const char* ListeLib;
  TAnnexeORI Annexe;
  TCodeORI Code;
};
// Returns false with C left unset for a kind that has no columns; each caller returns at once in
// that case, before reading C.
bool ColonnesType(TTypeChargePeriodique Type, TColonnesType& C) {
  switch (Type) {
    case tcpChargeConstateAvance:
      C = {"CPC_CCA", "CPT_REGUL_CCA", "CPC_CCA_LIB", "CPT_REGUL_CCA_LIB", taoChargeConstateAvance, coChargePeriodique};
      return true;
    case tcpChargeAPayer:
      C = {"CPC_CAP", "CPT_REGUL_CAP", "CPC_CAP_LIB", "CPT_REGUL_CAP_LIB", taoChargeAPayer, coChargePeriodique};
      return true;
    case tcpProduitConstateAvance:
      C = {"CPC_PCA", "CPT_REGUL_PCA", "CPC_PCA_LIB", "CPT_REGUL_PCA_LIB", taoProduitConstateAvance, coProduitPeriodique};
      return true;
    case tcpProduitRecevoir:
      C = {"CPC_PAR", "CPT_REGUL_PAR", "CPC_PAR_LIB", "CPT_REGUL_PAR_LIB", taoProduitARecevoir, coProduitPeriodique};
      return true;
    default:
      return false;
  }
}

// An empty result means that the account has no value of its own, whether the row is absent or the
// text blank; the callers then go on to the next level.
std::string ValeurListe(const char* Colonne, const std::string& Compte) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT %s AS VALEUR FROM CHARGE_LISTE WHERE CPT_CODE = %s", Colonne, LitPer().Texte(Compte)));
  return q->Eof() ? std::string() : Trim(q->FieldByName("VALEUR").AsString());
}

std::string Monnaie(Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); }

// The day is brought into the month, so day 31 in a 30-day month gives the 30th and day 0 gives
// the 1st. A year or month out of range gives 0, the value used here for "no date".
TDateTime DateDe(int Annee, int Mois, int Jour) {
  if (Annee < 1 || Mois < 1 || Mois > 12) return 0;
  return EncodeDate(Annee, Mois, std::clamp(Jour, 1, DaysInAMonth(Annee, Mois)));
}

TDateTime DateChampPer(const TField& F) {
  if (F.IsNull()) return 0;
  const TDateTime d = std::floor(F.AsDateTime());
  return d <= 1 ? 0 : d;
}

// The base amount of an item and the date of its line (0 without a line).
void MontantBase(int32_t LeCode, const std::string& Compte, Currency Saisie, Currency& Montant, TDateTime& DateLigne) {
  Montant = Currency();
  DateLigne = 0;
  // An item without a linked line uses the typed amount as it stands, with no change of sign for
  // products, and leaves the date at 0.
  if (LeCode < 1) {
    Montant = Saisie;
    return;
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_JOUR, ECR_MOIS, ECR_ANNEE FROM ECRITURE INNER JOIN "
                            "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE (LIGNE_ECRITURE.LE_CODE = %d)",
                            LeCode));
  // A line gone, or moved to another account, regularises nothing.
  if (q->Eof() || Trim(q->FieldByName("CPT_CODE").AsString()) != Trim(Compte)) return;
  Montant = q->FieldByName("LE_DEB_PIV").AsCurrency() - q->FieldByName("LE_CRE_PIV").AsCurrency();
  // Products normally stand in credit, so the sign is turned to make their usual amount positive:
  // a credit of 1200 gives 0 - 1200 = -1200, then 1200. A charge keeps debit minus credit.
  if (ModeComptePeriodique(Compte) == tpProduit) Montant = -Montant;
  DateLigne = DateDe(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                     q->FieldByName("LE_JOUR").AsInteger());
}

// The two lines of an amount A of the kind: the item account and the regularisation account, the debit line first
// for charges and the credit line first for products.
void PaireDeLignes(TGenererEcritureAssistant& Gen, TTypeChargePeriodique Type, const std::string& Compte,
                   const std::string& Regul, Currency A, const std::string& Libelle, const std::string& Note, int32_t Origine,
                   bool AvecAnnexe, const TColonnesType& C, TDateTime AnnexeDeb, TDateTime AnnexeFin) {
  // Only the day goes on the lines; year and month come from the same revision date, given to
  // InitEcriture by Preparer.
  int a, m, jour;
  DecodeDate(DateRevision(), a, m, jour);
  // The lines carry the absolute value, and the sign of A only decides which account takes which
  // side. Callers leave out a zero amount before coming here.
  const Currency v = A < Currency() ? -A : A;
  const bool positif = A > Currency();
  // Which account comes first, and on which side.
  bool regulPremier = false, premierDebit = true;
  switch (Type) {
    // With A = 300 the regularisation account is debited 300 and the item account credited 300.
    // With A = -300 the item account is debited first and the regularisation account credited.
    case tcpChargeConstateAvance: regulPremier = positif; premierDebit = true; break;
    // The reverse of the prepaid case: A = 300 debits the item account and credits the
    // regularisation account.
    case tcpChargeAPayer: regulPremier = !positif; premierDebit = true; break;
    // Products start with the credit line: A = 300 credits the regularisation account, then debits
    // the item account.
    case tcpProduitConstateAvance: regulPremier = positif; premierDebit = false; break;
    // A = 300 credits the item account, then debits the regularisation account.
    case tcpProduitRecevoir: regulPremier = !positif; premierDebit = false; break;
    default: return;
  }
  const auto ligne = [&](bool Regularisation, bool Debit) {
    const Currency deb = Debit ? v : Currency(), cre = Debit ? Currency() : v;
    // The annexe can only go with the regularisation line, and it receives A with its sign while
    // the debit and credit stay positive. The source line code goes on the item account's line
    // alone; a regularisation line without annexe gets -1.
    if (Regularisation && AvecAnnexe)
      Gen.AjouterLigne(jour, "", Libelle, deb, cre, Regul, C.Annexe, C.Code, A, false, AnnexeDeb, AnnexeFin, "", 0, Note, false, "");
    else
      Gen.AjouterLigne(jour, "", Libelle, deb, cre, Regularisation ? Regul : Compte, "", 0, Note, "",
                       Regularisation ? -1 : Origine);
  };
  ligne(regulPremier, premierDebit);
  // Both flags are inverted, so the second line takes the other account and the other side for the
  // same amount, and the pair balances whatever the sign of A.
  ligne(!regulPremier, !premierDebit);
}

std::string Joindre(const std::vector<std::string>& Notes) {
  std::string r;
  for (const std::string& n : Notes) r += (r.empty() ? "" : "\r\n") + n;
  return r;
}

}  // namespace

// ---- Routines ---------------------------------------------------------------------------------------------------

std::string ReferenceORIPeriodique(TTypePeriodique Mode) { return Mode == tpProduit ? "ORI_RPRP" : "ORI_RCHP"; }

// rfind from position 0 can only match at the start, which makes this a prefix test. "606100" is a
// charge, "649000" and "706000" are products, and an empty account counts as a product too.
TTypePeriodique ModeComptePeriodique(const std::string& Compte) {
  const auto commence = [&Compte](const char* R) { return Compte.rfind(R, 0) == 0; };
  if (!commence("6") || commence("649") || commence("699")) return tpProduit;
  return tpCharge;
}

TTypeGenEcr TypeGenEcrPeriodique() {
  // Stays at -1 when the dossier has no row or a NULL, so both cases take the firm's value below.
  int32_t valeur = -1;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT CPC_TYPE_GEN_ECR FROM CHARGE_PARAM_COMPTE");
    if (!q->Eof() && !q->FieldByName("CPC_TYPE_GEN_ECR").IsNull()) valeur = q->FieldByName("CPC_TYPE_GEN_ECR").AsInteger();
  }
  // "Niveau cabinet".
  if (valeur == -1 || valeur == 2) valeur = LireValeurCabinetEntier(TableParam, "CPC_TYPE_GEN_ECR", nullptr, FiltreNPC());
  if (valeur == 0) return tgeCentralise;
  if (valeur == 1) return tgeDetaille;
  // A firm value other than 0 or 1 ends here, and LignesDuType then adds neither lines nor
  // annexes.
  return tgeIndefinie;
}

void EcrireTypeGenEcrPeriodique(TTypeGenEcr Valeur) {
  // The undefined layout is stored as -1 and not as its enum value 2; TypeGenEcrPeriodique reads
  // both as "ask the firm".
  EcrireValeurDossierEntier(TableParam, "CPC_TYPE_GEN_ECR", Valeur == tgeIndefinie ? -1 : static_cast<int32_t>(Valeur),
                            FiltreNPC());
}

std::string CompteRegulPeriodique(const std::string& Compte, TTypeChargePeriodique Type) {
  TColonnesType c;
  if (!ColonnesType(Type, c)) return "";
  // The account's own regularisation account counts only when centralised, where one pair of lines
  // stands for all the items of a kind. In the detailed layout LignesDuType takes the account
  // stored on each item.
  if (TypeGenEcrPeriodique() == tgeCentralise) {
    const std::string propre = ValeurListe(c.Liste, Compte);
    if (!propre.empty()) return propre;
  }
  return Trim(LireValeurDossierCompte(TableParam, c.Param, nullptr, FiltreNPC()));
}

std::string LibelleRegulPeriodique(TTypeChargePeriodique Type, const std::string& Compte) {
  TColonnesType c;
  if (!ColonnesType(Type, c)) return "";
  // An empty account skips the first level; EcrireLibelleRegulPeriodique uses this to find what an
  // account would inherit.
  if (!Compte.empty()) {
    const std::string propre = ValeurListe(c.ListeLib, Compte);
    if (!propre.empty()) return propre;
  }
  return Trim(LireValeurDossierTexte(TableParam, c.ParamLib, nullptr, FiltreNPC()));
}

void EcrireLibelleRegulPeriodique(TTypeChargePeriodique Type, const std::string& Valeur, const std::string& Compte) {
  TColonnesType c;
  if (!ColonnesType(Type, c)) return;
  if (!Compte.empty()) {
    // NULL keeps the account tied to the level above: if the inherited label is "Charges" and
    // "Charges" is written, nothing is fixed here and a later change of the dossier's label shows
    // through. The UPDATE creates no row, so an account not in CHARGE_LISTE stores nothing.
    const std::string herite = LibelleRegulPeriodique(Type, "");
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE CHARGE_LISTE SET %s = %s WHERE (CPT_CODE = %s)", c.ListeLib,
                                                Valeur == herite ? std::string("NULL") : LitPer().Texte(Valeur),
                                                LitPer().Texte(Compte)));
    return;
  }
  // The dossier's label is compared with the firm's alone, since that is the level it inherits
  // from. The firm's text is trimmed but Valeur is not, so a trailing space makes them differ.
  const std::string herite = Trim(LireValeurCabinetTexte(TableParam, c.ParamLib, nullptr, FiltreNPC()));
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE CHARGE_PARAM_COMPTE SET %s = %s", c.ParamLib,
                                              Valeur == herite ? std::string("NULL") : LitPer().Texte(Valeur)));
}

TypeEnregChargeParamCompte LireParamComptePeriodique(const std::string& Base) {
  TypeEnregChargeParamCompte p;
  std::string sql = "SELECT CPC_CODE, CPC_CAP, CPC_CCA, CPC_PAR, CPC_PCA, CPC_CAP_LIB, CPC_CCA_LIB, CPC_PAR_LIB, CPC_PCA_LIB, "
                    "CPC_TYPE_GEN_ECR FROM CHARGE_PARAM_COMPTE";
  // The firm's base is filtered by chart, whereas the dossier's table is read without a condition
  // and its first row taken.
  if (Base == "DB_C_REVISION") sql += " WHERE (CPC_UTIL_NPC = " + LitPer().Booleen(DossierSousNPC()) + ")";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, sql);
  // Without a row the record keeps its defaults: code 0, empty texts and an undefined layout.
  if (q->Eof()) return p;
  p.Cpc_Code = q->FieldByName("CPC_CODE").AsInteger();
  p.Cpc_CAP = q->FieldByName("CPC_CAP").AsString();
  p.Cpc_CCA = q->FieldByName("CPC_CCA").AsString();
  p.Cpc_PAR = q->FieldByName("CPC_PAR").AsString();
  p.Cpc_PCA = q->FieldByName("CPC_PCA").AsString();
  p.Cpc_CAP_lib = q->FieldByName("CPC_CAP_LIB").AsString();
  p.Cpc_CCA_Lib = q->FieldByName("CPC_CCA_LIB").AsString();
  p.Cpc_PAR_lib = q->FieldByName("CPC_PAR_LIB").AsString();
  p.Cpc_PCA_Lib = q->FieldByName("CPC_PCA_LIB").AsString();
  const TField& t = q->FieldByName("CPC_TYPE_GEN_ECR");
  // Gives the layout of this one row with no recourse to the firm: NULL, -1 and 2 all come out as
  // tgeIndefinie, unlike in TypeGenEcrPeriodique.
  const int32_t v = t.IsNull() ? -1 : t.AsInteger();
  p.Cpc_Type_Gen_Ecr = v == 0 ? tgeCentralise : v == 1 ? tgeDetaille : tgeIndefinie;
  return p;
}

Currency MontantLigneEcriture(int32_t LeCode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT LE_DEB_PIV, LE_CRE_PIV FROM LIGNE_ECRITURE WHERE LE_CODE=%d", LeCode));
  if (q->Eof()) return Currency();
  // The sign is not turned for products as MontantBase does: a credit of 500 gives -500 on any
  // account.
  return q->FieldByName("LE_DEB_PIV").AsCurrency() - q->FieldByName("LE_CRE_PIV").AsCurrency();
}

TDateTime DateLigneEcriture(int32_t LeCode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT LE_JOUR, ECR_MOIS, ECR_ANNEE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                            "LIGNE_ECRITURE.ECR_CODE WHERE (LIGNE_ECRITURE.LE_CODE = %d)",
                            LeCode));
  if (q->Eof()) return 0;
  const TDateTime d =
      DateDe(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(), q->FieldByName("LE_JOUR").AsInteger());
  // Moves on once more only to see whether a second row exists; with two rows the date would be
  // ambiguous, so 0 is returned.
  q->Next();
  return q->Eof() ? d : 0;
}

Currency CalculerMontantConstateAvance(const TProrata& Prorata, Currency Pourcentage, Currency Montant) {
  // A percentage counts only while both parts of the prorata are zero. With 25 % and a prorata of
  // 90/365 neither condition holds and the result is 0.
  if (Pourcentage > Currency() && Prorata.Dividende == Currency() && Prorata.Diviseur == Currency())
    return CalculerPourcentage(Montant, Pourcentage);
  // A dividend of 0 is accepted but the divisor must be positive, so AppliquerProrata is never
  // reached here with a divisor of zero.
  if (Pourcentage == Currency() && Prorata.Dividende >= Currency() && Prorata.Diviseur > Currency())
    return AppliquerProrata(Prorata, Montant);
  return Currency();
}

// ---- Generation -------------------------------------------------------------------------------------------------

std::unique_ptr<TORIGenRetour> GenererEcrituresChargePeriodique(const std::string& CptDeb, const std::string& CptFin,
                                                                bool Rapprochement, bool SupAnnexeParRef, bool GenAuto,
                                                                int32_t CodeORI) {
  TGenererEcritureChargePeriodique g;
  // The side is taken from the first account alone, and it decides the reference and the kinds for
  // the whole range; charges and products therefore need separate calls.
  g.Mode = ModeComptePeriodique(CptDeb);
  g.CptDeb = CptDeb;
  g.CptFin = CptFin;
  g.Rapprochement = Rapprochement;
  g.SupAnnexeParRef = SupAnnexeParRef;
  g.GenAuto = GenAuto;
  g.CodeORI = CodeORI;
  g.Executer();
  // A member is not moved implicitly on return, so std::move is needed to pass the result on
  // before g is destroyed.
  return std::move(g.ORIGenRetour);
}

// The result object exists from the start, so a run that stops early still returns one.
TGenererEcritureChargePeriodique::TGenererEcritureChargePeriodique()
    : ORIGenRetour(std::make_unique<TORIGenRetour>(true)),
      AttenteGenererEcriture(std::make_unique<TAttente>("AttenteGenererEcriture")) {}

// Defined here, where TAttente is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TGenererEcritureChargePeriodique::~TGenererEcritureChargePeriodique() = default;

void TGenererEcritureChargePeriodique::Executer() {
  // A missing bound ends the run before any query or window.
  if (CptDeb.empty() || CptFin.empty()) return;
  const std::string base = ReferenceORIPeriodique(Mode);
  TGenererEcritureAssistant gen;
  std::vector<std::string> comptes;
  bool validees = false;
  int32_t derniere = -1;
  // The accounts and their lines gathered under the wait window, one step per item; the questions, the preview
  // and the generation come once it is closed.
  const int32_t elements = KELBdd::CompterNbEnregRequete(
      "DB_D_REVISION", Format("SELECT CPER_CODE FROM CHARGE_LISTE INNER JOIN CHARGE_PERIODIQUE ON CHARGE_LISTE.CPT_CODE = "
                              "CHARGE_PERIODIQUE.CPT_CODE WHERE ((CPER_COCHER = True) AND (CLST_COCHER = True) AND "
                              "(CHARGE_PERIODIQUE.CPT_CODE >= %s) AND (CHARGE_PERIODIQUE.CPT_CODE <= %s))",
                              LitPer().Texte(CptDeb), LitPer().Texte(CptFin)));
  AttenteGenererEcriture->SetPosition(0);
  AttenteGenererEcriture->SetValeurMax(elements);
  AttenteGenererEcriture->SetTexte("Traitement en cours...");
  AttenteGenererEcriture->SurTraitement = [&](TAttente* Sender) {
    // Lets Preparer and LignesDuType report their progress; it is reset on both ways out, so the
    // pointer does not outlive the treatment even when an exception passes through.
    FAttente = Sender;
    try {
      Preparer(gen, comptes, validees, derniere);
    } catch (...) {
      FAttente = nullptr;
      throw;
    }
    FAttente = nullptr;
  };
  // What follows reads comptes, validees and derniere, which Preparer fills during this call.
  AttenteGenererEcriture->Executer();
  // Validated accounts remain in comptes although they are skipped, so an empty list means that no
  // item was found in the range. Preparer has then returned before setting up gen, which must not
  // be used.
  if (comptes.empty()) {
    if (GenAuto) {
      // The literal is cut after \xA9 because a hex escape takes in all the hex digits that follow
      // it, and the "c" of "criture" is one.
      ORIGenRetour->ListMsgGen->push_back(Format("Il n'y a pas d\xE2\x80\x99\xC3\xA9" "criture \xC3\xA0 g\xC3\xA9n\xC3\xA9rer pour le compte %s!", CptDeb));
    } else if (KelMessageDlg::Afficher("Cet assistant ne comporte plus d'élément. Voulez-vous supprimer son écriture comptable ?",
                                       mtConfirmation, mbYesNo) == mrYes) {
      SupprimerEcrituresDeLaPlage(base);
    }
    return;
  }
  if (validees)
    KelMessageDlg::Afficher("Des écritures validées ont été trouvées.\r\nVous ne pouvez plus les modifier.", mtWarning, mbOKSeul);
  gen.SetFctCode(Mode == tpProduit ? "RPRP" : "RCHP");

  // Reconciliation leaves before the generation, so Transfert stays false and the result is the
  // one made by the constructor.
  if (Rapprochement) {
    gen.SetTransfert(false);
    gen.SetTitreRapprochement(Mode == tpProduit ? "Rapprochement Compta/Produits Périodiques"
                                                : "Rapprochement Compta/Charges Périodiques");
    gen.Rapprocher(nroEcriture, coImmobilisation);
    return;
  }
  gen.NumeroEcritureEuro = derniere;
  if (GenAuto) {
    ORIGenRetour = gen.GenererSansPrevisualisation(true);
    // The engine's result replaces the constructor's, so both the object and its message list are
    // ensured before the list is read and before the caller receives them.
    if (!ORIGenRetour) ORIGenRetour = std::make_unique<TORIGenRetour>(true);
    if (!ORIGenRetour->ListMsgGen) ORIGenRetour->ListMsgGen = std::make_unique<std::vector<std::string>>();
    std::vector<std::string>& messages = *ORIGenRetour->ListMsgGen;
    // The general message is recognised by its exact text and replaced by one naming the first
    // account. If the engine's wording changes, the comparison no longer matches and the general
    // text is left in place.
    if (!messages.empty() && messages.front() == "Il n'y a pas d'écriture à générer !")
      messages.front() = Format("Il n'y a pas d\xE2\x80\x99\xC3\xA9" "criture \xC3\xA0 g\xC3\xA9n\xC3\xA9rer pour le compte %s!", CptDeb);
  } else {
    gen.Previsualiser();
  }
  // The entries recorded above were handed to the engine (ListeNumEcr), which deletes each one in the same pass as it
  // stores the new entries: deleting them again here could hit a new entry given a freed code.
  Transfert = gen.Transfert();
}

void TGenererEcritureChargePeriodique::Preparer(TGenererEcritureAssistant& Gen, std::vector<std::string>& Comptes,
                                                bool& Validees, int32_t& Derniere) {
  const std::string base = ReferenceORIPeriodique(Mode);
  // Reconciliation takes unchecked items as well. LignesDuType builds the same condition, and the
  // two must agree, or accounts would be listed here whose items are then not read.
  const std::string coches = Rapprochement ? "" : "(CPER_COCHER = True) AND (CLST_COCHER = True) AND ";
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION",
        Format("SELECT DISTINCT CHARGE_PERIODIQUE.CPT_CODE FROM CHARGE_LISTE INNER JOIN CHARGE_PERIODIQUE ON CHARGE_LISTE.CPT_CODE "
               "= CHARGE_PERIODIQUE.CPT_CODE WHERE (%s(CHARGE_PERIODIQUE.CPT_CODE >= %s) AND (CHARGE_PERIODIQUE.CPT_CODE <= %s))",
               coches, LitPer().Texte(CptDeb), LitPer().Texte(CptFin)));
    for (; !q->Eof(); q->Next()) Comptes.push_back(Trim(q->FieldByName("CPT_CODE").AsString()));
  }
  // std::unique removes only neighbouring duplicates, hence the sort first; trimming can make two
  // stored codes equal even after DISTINCT.
  std::sort(Comptes.begin(), Comptes.end());
  Comptes.erase(std::unique(Comptes.begin(), Comptes.end()), Comptes.end());
  // Stops before gen is touched; Executer recognises this case by the empty list.
  if (Comptes.empty()) return;

  // Collects the stored entries that the engine replaces, without duplicates and ignoring codes of
  // 0 or less. The order is that of text, so "10" comes before "9".
  const auto retenir = [&Gen](int32_t EcrCode) {
    if (EcrCode <= 0) return;
    const std::string code = std::to_string(EcrCode);
    if (std::find(Gen.ListeNumEcr.begin(), Gen.ListeNumEcr.end(), code) == Gen.ListeNumEcr.end()) {
      Gen.ListeNumEcr.push_back(code);
      std::sort(Gen.ListeNumEcr.begin(), Gen.ListeNumEcr.end());
    }
  };
  // An entry under the bare reference, without an account, is handed over for replacement too.
  retenir(ChercherEcritureParReference(base, true));
  Gen.SetCodeORI(CodeORI);
  Gen.SousTitre = Mode == tpProduit ? "Produits périodiques constatés par avance et produits périodiques à recevoir"
                                    : "Charges périodiques constatées par avance et charges périodiques à payer";
  // Needed because the loop below opens one entry per account in the same assistant.
  Gen.MultiEcriture = true;
  Gen.CreerTableTemporaire();
  Gen.SetSupAnnexeParRef(SupAnnexeParRef);

  int a, m, j;
  DecodeDate(DateRevision(), a, m, j);
  for (const std::string& compte : Comptes) {
    const std::string ref = base + "_" + compte;
    // Tested before the entry is looked up and retained: a validated entry thus never enters the
    // list to delete, and no second entry is prepared for its account.
    if (EcritureORIValidee(ref, false)) {
      Validees = true;
      continue;
    }
    if (FAttente != nullptr) FAttente->SetTexte(Format("Génération de %s", compte));
    Derniere = ChercherEcritureParReference(ref, true);
    retenir(Derniere);
    // Opens the account's entry; the lines of the two calls below belong to it, so they must come
    // after this and before the next account.
    Gen.InitEcriture(a, m, MonnaieDossier(), JournalRevision(), true, ref);
    if (Mode == tpProduit) {
      LignesDuType(Gen, compte, tcpProduitConstateAvance);
      LignesDuType(Gen, compte, tcpProduitRecevoir);
    } else {
      LignesDuType(Gen, compte, tcpChargeConstateAvance);
      LignesDuType(Gen, compte, tcpChargeAPayer);
    }
  }
}

void TGenererEcritureChargePeriodique::SupprimerEcrituresDeLaPlage(const std::string& Base) {
  // Each account's entry carries the side's reference, "_" and the account; an entry of an older run may carry the
  // reference alone. Only the accounts of the range go: the other accounts' entries still have their items.
  std::vector<std::string> references{Base};
  {
    // In Jet's LIKE the star stands for any run of characters. The prefix is tested again on each
    // row, so the selection does not rest on the pattern alone.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT DISTINCT ECR_REF FROM ECRITURE WHERE ECR_REF LIKE " + KELValSQLJet::Instance().Texte(Base + "_*"));
    const std::string debut = Trim(CptDeb), fin = Trim(CptFin);
    for (; !q->Eof(); q->Next()) {
      const std::string ref = Trim(q->FieldByName("ECR_REF").AsString());
      // Leaves out a reference with nothing after the underscore. For "ORI_RCHP_606100" the base
      // has 8 characters, so the account starts at position 9 and is "606100".
      if (ref.size() <= Base.size() + 1 || ref.compare(0, Base.size() + 1, Base + "_") != 0) continue;
      const std::string compte = ref.substr(Base.size() + 1);
      // The bounds are compared as text: "6061" lies between "606000" and "606999" because its
      // fourth character decides.
      if (compte >= debut && compte <= fin) references.push_back(ref);
    }
  }
  // Must be the code ColonnesType gives to the kinds of this side, under which the annexes were
  // added.
  const TCodeORI code = Mode == tpProduit ? coProduitPeriodique : coChargePeriodique;
  // The bare reference comes first, so if its deletion is refused no account's entry is touched.
  for (const std::string& ref : references) {
    // The first refused deletion stops here (its message is shown): the annexes of an entry still there stay too.
    if (!SupprimerEcrituresReference(ref, false, true, false)) return;
    // Annexes are removed only for references that carry an account, and only after the entry
    // itself has gone.
    if (ref != Base) SupprimerAnnexesAssistant(code, ref);
  }
}

void TGenererEcritureChargePeriodique::LignesDuType(TGenererEcritureAssistant& Gen, const std::string& Compte,
                                                    TTypeChargePeriodique Type) {
  TColonnesType c;
  if (!ColonnesType(Type, c)) return;
  // Read once, so all the items of this call follow the same layout.
  const TTypeGenEcr disposition = TypeGenEcrPeriodique();
  const std::string coches = Rapprochement ? "" : "(CHARGE_LISTE.CLST_COCHER = TRUE) AND (CHARGE_PERIODIQUE.CPER_COCHER = TRUE) AND ";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION",
      Format("SELECT CPER_LIB, CPER_MT_SAISIE, CPER_DATE_DEB, CPER_DATE_FIN, CPER_CPT_REGUL, LE_CODE FROM CHARGE_LISTE INNER JOIN "
             "CHARGE_PERIODIQUE ON CHARGE_LISTE.CPT_CODE = CHARGE_PERIODIQUE.CPT_CODE WHERE (%s(CHARGE_LISTE.CPT_CODE = %s) AND "
             "(CPER_TYPE_CHARGE = %d)) ORDER BY CPER_CODE",
             coches, LitPer().Texte(Compte), static_cast<int>(Type)));
  // Cut to the whole day, like the item dates from DateChampPer, so that the periods are counted
  // from day to day.
  const TDateTime revision = std::floor(DateRevision());
  Currency total;
  std::vector<std::string> notes;
  for (; !q->Eof(); q->Next()) {
    // Advances before any item is passed over, so items that give no amount count in the progress
    // too.
    if (FAttente != nullptr) FAttente->SetPosition(FAttente->Position() + 1);
    const int32_t le = q->FieldByName("LE_CODE").IsNull() ? -1 : q->FieldByName("LE_CODE").AsInteger();
    // Only a detailed line can point to its source line; a centralised one sums several items and
    // gets -1.
    const int32_t origine = disposition == tgeDetaille ? le : -1;
    Currency base;
    TDateTime dateLigne = 0;
    MontantBase(le, Compte, q->FieldByName("CPER_MT_SAISIE").AsCurrency(), base, dateLigne);
    const TDateTime deb = DateChampPer(q->FieldByName("CPER_DATE_DEB"));
    const TDateTime fin = DateChampPer(q->FieldByName("CPER_DATE_FIN"));
    const Currency A = AppliquerProrata(CalculerProrataEcriture(Type, deb, fin, revision, dateLigne), base);
    // An item whose amount comes to zero, for instance because its line has moved to another
    // account, leaves no line, annexe or note.
    if (A == Currency()) continue;
    const std::string regul = Trim(q->FieldByName("CPER_CPT_REGUL").AsString());
    const std::string libelle = Trim(q->FieldByName("CPER_LIB").AsString());
    const bool avance = Type == tcpChargeConstateAvance || Type == tcpProduitConstateAvance;
    // A prepaid item's annexe covers what lies after the revision date, an accrued item's what
    // lies up to it. For 1 October to 31 March seen from 31 December, that is 1 January to 31
    // March when prepaid and 1 October to 31 December when accrued.
    const TDateTime annexeDeb = avance ? revision + 1 : deb;
    const TDateTime annexeFin = avance ? fin : revision;
    const std::string note = libelle + " montant: " + Monnaie(base) + " du " + DateToStr(deb) + " au " + DateToStr(fin) +
                             " = " + Monnaie(A);
    if (disposition == tgeCentralise) {
      // Centralised, each item still gets its own annexe, on its own regularisation account; only
      // the amounts are merged into the pair added after the loop.
      Gen.AjouterAnnexe(libelle, regul, c.Annexe, c.Code, A, false, annexeDeb, annexeFin);
      notes.push_back(note);
      // Rounded at each addition, so the total keeps monetary precision.
      total = KELFormater::ArrondiMonnetaire(total + A);
    } else if (disposition == tgeDetaille) {
      // Detailed, each item gives its own pair, with its label and its account, and the annexe
      // goes in with the regularisation line.
      PaireDeLignes(Gen, Type, Compte, regul, A, libelle, note, origine, true, c, annexeDeb, annexeFin);
    }
  }
  // Items of opposite sign can cancel out: 100 and -100 leave their annexes but no lines. The
  // annexes were already added one by one, so the pair goes in without one and its annexe dates
  // are 0.
  if (disposition == tgeCentralise && total != Currency())
    PaireDeLignes(Gen, Type, Compte, CompteRegulPeriodique(Compte, Type), total, LibelleRegulPeriodique(Type, Compte),
                  Joindre(notes), -1, false, c, 0, 0);
}

}  // namespace kel
