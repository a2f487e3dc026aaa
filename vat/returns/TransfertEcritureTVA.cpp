// The settlement entry of a stored VAT return (see TransfertEcritureTVA.h).
#include "vat/returns/TransfertEcritureTVA.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/AssistantTVA.h"
#include "vat/returns/MontantsDeclarationTVA.h"

namespace kel {

namespace {

// The group return's assimilated-taxes boxes, whose VAT codes book nothing on the collected side.
constexpr const char* TaxesAssimileesGroupe[] = {
    "G47;G48;G49;G50;G51;G52;G53;G54;G55;G56;G57;G58;G59;G60;G61;G61A;G62;G62A;G63;G63A;G64;G65;G66;G67;G68;G69;G70;"
    "G71;G72;G73;G74;G75;G76C;G77C;G78;G79;G80;G81;G82;G83;G84A;G84B;G85;G86;G87;G88;G89;G90;G90A;G91;G91A",
    "G92;G92A;G93;G93A;G94;G94A;G95;G96;G97;G98;G98A;G99;G100;G101;G101A;G101B;G102;G102A;G102B;G103;G103A;G103B;"
    "G104;G105;G106;G107;G107A;G107D;G108;G109;G110A;G111;G111A;G112;G113;G114;G115;G116;G117;G117B;G118;G118A;"
    "G118B;G119",
    "G119B;G120;TVA121;G124;G125;G126;G128;G129;G131;G133;G140"};

// The box-list functions hand their result back through a reference; this starts from an empty
// string and returns it by value, so that a list can be used inside an expression.
std::string ListeTransfert(void (*Fonction)(std::string&, TTypeTVA), TTypeTVA Type) {
  std::string l;
  Fonction(l, Type);
  return l;
}

// The result is a single box code, which Boites then reads as a list of one. Calculer asks for it
// on the annual forms, box 25 for the CA12 and box 20 for the CA12A.
const char* ComplementDeduction(TTypeTVA Type) {
  switch (Type) {
    case TTypeTVA::ttvaCA12: return "25";
    case TTypeTVA::ttvaCA12A: return "20";
    default: return "21";
  }
}

// Reads the current row of the shared PARAMETRE table without opening or moving it. A closed table
// or an absent column gives an empty string, which ControlerTransfertEcritureTVA turns into a
// refusal.
std::string ParametreTransfertTVA(const std::string& Champ) {
  TKELTable* t = DataModuleBDDCompta().TablePARAMETRE();
  if (t == nullptr || !t->Active()) return std::string();
  const TField* f = t->FindField(Champ);
  return f == nullptr ? std::string() : f->AsString();
}

}  // namespace

// The rounding comes after the sum, not box by box: two boxes of 10.40 make 20.80, hence 21, where
// rounding each would give 20. An empty list or an unset SommeBoites gives zero, and Ajouter then
// writes no line.
Currency TCalculTransfertTVA::Boites(const std::string& L) const {
  if (L.empty() || !SommeBoites) return Currency();
  return Currency::DepuisEntier(KELFormater::Arrondi(SommeBoites(L)));
}

void TCalculTransfertTVA::Ligne(const std::string& Compte, Currency Debit, Currency Credit) {
  FLignes.push_back({Compte, Debit, Credit});
}

// Writes at most one line: a debit when Sens is 1, a credit otherwise. With CodeTVA the amount and
// account come from that VAT code; without it, Code is one of the "#" names below and the amount
// comes from the return's boxes. A name that matches none keeps a zero amount and writes nothing.
void TCalculTransfertTVA::Ajouter(int32_t Sens, const std::string& Code, const TCodeTransfertTVA* CodeTVA) {
  const bool g = Groupe;
  Currency montant;
  std::string compte;
  if (CodeTVA != nullptr) {
    // For a group return, or an Assujetti above 1, the amount stays zero, so the VAT codes book
    // nothing and only the lines read from boxes remain.
    if (!g && Assujetti <= 1) montant = Sens == 1 ? CodeTVA->Collectee : CodeTVA->Deductible;
    compte = Sens == 1 ? CodeTVA->CompteCollecte : CodeTVA->CompteDeductible;
    // Leaving here also keeps the amount out of the totals, so Solder finds it as a difference. A
    // collected 50.00 without an account lowers the debit side by 50.00 and comes back as a debit
    // on EcartDeb.
    if (compte.empty()) return;
  } else if (Code == "#REPORT") {
    montant = Boites(g ? "G22" : ListeTransfert(LigneCerfaCreditAnterieur, Type));
    compte = Comptes.AReporter;
  } else if (Code == "#TVA_ANT_DED") {
    montant = Boites(g ? "G15" : ListeTransfert(LigneCerfaTVAAReverser, Type));
    compte = Comptes.AntDed;
  } else if (Code == "#DEMANDE_REMB") {
    montant = Boites(g ? "G26" : ListeTransfert(LigneCerfaRemboursementCredit, Type));
    compte = Comptes.DemandeRemb;
  } else if (Code == "#TAXES_ASSIMILES") {
    // The CA3 has one box for the total, while the annual forms need the sum of the annex less the
    // LigneCerfa48 box: 500 in the annex and 120 in that box book 380.
    if (Type == TTypeTVA::ttvaCA3) montant = Boites(g ? "G29" : ListeTransfert(LigneCerfaTaxesAssimilees, Type));
    else montant = Boites(ListeTransfert(LignesCerfaAnnexe, Type)) - Boites(ListeTransfert(LigneCerfa48, Type));
    compte = Comptes.TaxesAssimilees;
  } else if (Code == "#TAXE_DUE_TIC") {
    montant = Boites(ListeTransfert(LignesCerfaTaxesZ, Type));
    compte = Comptes.TaxesAssimilees;
  } else if (Code == "#CREDIT_IMPUTE_TIC") {
    montant = Boites(ListeTransfert(LignesCerfaTaxesX, Type));
    compte = Comptes.TaxesAssimilees;
  } else if (Code == "#CA12_ACOMPTES") {
    montant = Boites(ListeTransfert(LignesCerfaAcomptes, Type));
    compte = Comptes.Acomptes;
  } else if (Code == "#CA12_REMB_PREV") {
    montant = Boites(ListeTransfert(LigneCerfaRemboursementProvisionnel, Type));
    compte = Comptes.DemandeRemb;
  } else if (Code == "#SOMMES_IMPUTER") {
    montant = Boites(g ? "G30" : ListeTransfert(LignesCerfaSommesAImputer, Type));
    compte = Comptes.Imputer;
  } else if (Code == "#SOMMES_AJOUTER") {
    montant = Boites(g ? "G31" : ListeTransfert(LignesCerfaSommesAAjouter, Type));
    compte = Comptes.Ajouter;
  } else if (Code == "#CA12_COMPL_DEDUCT") {
    montant = Boites(ComplementDeduction(Type));
    compte = Comptes.Imputer;
  }
  // Only an exact zero is dropped. A negative amount stays on the side asked for, with its sign,
  // and lowers that side's total.
  if (montant == Currency()) return;
  if (Sens == 1) {
    Ligne(compte, montant, Currency());
    // The totals are kept here and not in Ligne, so the balancing lines that Solder writes through
    // Ligne never count as amounts to balance.
    FDebit += montant;
  } else {
    Ligne(compte, Currency(), montant);
    FCredit += montant;
  }
}

// Closes the gap between the totals with the declared amount, then books what is left as a
// difference. Debits of 1000.40, credits of 400 and 600 to pay give x = 0.40: 600 credited to
// APayer and 0.40 to EcartCre. With 601 to pay, x = -0.60 is debited to EcartDeb and both sides
// reach 1001.00. Equal totals add no line.
void TCalculTransfertTVA::Solder() {
  const Currency d = FDebit, c = FCredit;
  if (d > c) {
    if (APayerEcr != Currency()) Ligne(Comptes.APayer, Currency(), APayerEcr);
    if (d - c != APayerEcr) {
      const Currency x = d - c - APayerEcr;
      if (x < Currency()) Ligne(Comptes.EcartDeb, -x, Currency());
      else Ligne(Comptes.EcartCre, Currency(), x);
    }
  } else if (c > d) {
    // The mirror case, a credit to carry over. Credits of 900, debits of 250.30 and 650 to carry
    // over give x = -0.30: 650 debited to AReporter, 0.30 credited to EcartCre, and 900.30 on both
    // sides.
    if (AReporterEcr != Currency()) Ligne(Comptes.AReporter, AReporterEcr, Currency());
    if (c - d != AReporterEcr) {
      const Currency x = c - d - AReporterEcr;
      if (x < Currency()) Ligne(Comptes.EcartCre, Currency(), -x);
      else Ligne(Comptes.EcartDeb, x, Currency());
    }
  }
  // Calculer may call this twice; starting again from zero makes the second call balance only what
  // was added since the first.
  FDebit = FCredit = Currency();
}

std::vector<TLigneTransfertTVA> TCalculTransfertTVA::Calculer() {
  FLignes.clear();
  FDebit = FCredit = Currency();
  // The first non-zero amount wins, in the order payable, carried over, refund. Each case writes
  // one debit and one credit of the same amount, so Solder is not needed; when all three are zero
  // the entry is empty.
  if (Assujetti == 3) {
    // The single taxable person's own return carries only what it pays or carries over to the group.
    if (APayerEcr != Currency()) {
      Ligne(Comptes.Ajouter, APayerEcr, Currency());
      Ligne(Comptes.APayer, Currency(), APayerEcr);
    } else if (AReporterEcr != Currency()) {
      Ligne(Comptes.AReporter, AReporterEcr, Currency());
      Ligne(Comptes.Imputer, Currency(), AReporterEcr);
    } else {
      const Currency r = Boites(ListeTransfert(LigneCerfaRemboursementCredit, Type));
      if (r != Currency()) {
        Ligne(Comptes.DemandeRemb, r, Currency());
        Ligne(Comptes.Imputer, Currency(), r);
      }
    }
    return FLignes;
  }
  const std::string taxes = ListeTransfert(LignesCerfaAnnexe, Type);
  for (const TCodeTransfertTVA& c : Codes) {
    // These codes are left out of the collected debits because their tax reaches the entry through
    // #TAXES_ASSIMILES; booking both would count it twice.
    bool assimilee = ReferenceDansListe(c.ColonneCollectee, taxes);
    if (Groupe)
      for (const char* l : TaxesAssimileesGroupe) assimilee = assimilee || ReferenceDansListe(c.ColonneCollectee, l);
    if (!assimilee) Ajouter(1, c.Code, &c);
  }
  Ajouter(1, "#TVA_ANT_DED");
  // The deductible side has no such filter: a code skipped above can still be credited here.
  for (const TCodeTransfertTVA& c : Codes) Ajouter(2, c.Code, &c);
  Ajouter(1, "#DEMANDE_REMB");
  Ajouter(2, "#REPORT");
  Ajouter(2, "#SOMMES_IMPUTER");
  Ajouter(1, "#SOMMES_AJOUTER");
  if (Type == TTypeTVA::ttvaCA12 || Type == TTypeTVA::ttvaCA12A) {
    Ajouter(2, "#CA12_ACOMPTES");
    Ajouter(1, "#CA12_REMB_PREV");
    Ajouter(2, "#CA12_COMPL_DEDUCT");
  }
  // A VAT credit is settled before the other taxes come in, since these stay payable. Debits 300,
  // credits 500, 200 to carry over and 80 of taxes: this call debits 200 to AReporter, and the
  // last one credits the 80 to APayer. In a single balance the gap would be 120 against 200, and
  // 80 would land on EcartCre. When debits exceed credits, VAT and taxes share the final balance.
  if (FCredit > FDebit) Solder();
  Ajouter(1, "#TAXES_ASSIMILES");
  Ajouter(1, "#TAXE_DUE_TIC");
  Ajouter(2, "#CREDIT_IMPUTE_TIC");
  Solder();
  return FLignes;
}

// Stops at the first refusal. Comptes is filled along the way, so after a refusal it may be partly
// filled and must not be used.
std::string ControlerTransfertEcritureTVA(const TLigneAssistantTVA& L, TComptesTransfertTVA& Comptes) {
  if (AucuneDeclarationTVA() || L.Declaration.Annee == 0 || L.Declaration.Mois == 0)
    return "Aucune déclaration sélectionnée !";
  Comptes.EcartDeb = ParametreTransfertTVA("PAR_CPT_ECART_DEB");
  Comptes.EcartCre = ParametreTransfertTVA("PAR_CPT_ECART_CRE");
  if (Trim(Comptes.EcartDeb).empty() || Trim(Comptes.EcartCre).empty())
    return "Veuillez renseigner les comptes d'écart de règlement dans l'écran \"Paramètres comptables du dossier\" !";
  const TEnregParamTVADossier dossier = LireParamTVADossier();
  const TEnregParamTVACommun cabinet = LireParamTVACommun();
  const auto compte = [&](const char* Nom) {
    // An empty account is not padded with zeros, so that the emptiness tests below still recognise
    // it.
    const std::string c = ObtenirParamTVA(Nom, dossier, cabinet);
    return c.empty() ? c : CompleterZerosCompte(c);
  };
  Comptes.APayer = compte("TP_CPT_A_PAYER");
  Comptes.AReporter = compte("TP_CPT_A_REPORTER");
  Comptes.AntDed = compte("TP_CPT_ANT_DED");
  Comptes.DemandeRemb = compte("TP_CPT_DEMANDE_REMB");
  Comptes.TaxesAssimilees = compte("TP_CPT_TAXES_ASSIMILES");
  Comptes.Acomptes = compte("TP_CPT_ACOMPTES");
  Comptes.Ajouter = compte("TP_CPT_AJOUTER");
  Comptes.Imputer = compte("TP_CPT_IMPUTER");
  Comptes.Journal = Trim(dossier.JNL_CODE);
  if (Comptes.APayer.empty() || Comptes.AReporter.empty() || Comptes.AntDed.empty() || Comptes.DemandeRemb.empty() ||
      Comptes.TaxesAssimilees.empty() || (TypeTVADossier() == TTypeTVA::ttvaCA12 && Comptes.Acomptes.empty()) ||
      Comptes.Journal.empty())
    return "Vos paramètres de transfert ne sont pas renseignés correctement !\r\nBouton \"Paramètres\" - renseigner le "
           "code \"Journal de transfert (OD)\"";
  if (!KELBdd::ExisteClause("DB_D_COMPTA", "JOURNAL",
                            "WHERE JNL_CODE = " + KELValSQLJet::Instance().Texte(Comptes.Journal)))
    return Format("Le code journal \"%s\" renseigné dans les paramètres n'existe pas !", Comptes.Journal);
  return std::string();
}

TDateTime DateTransfertEcritureTVA(int32_t Annee, int32_t Mois) {
  int32_t jour = KELDateHeure::NbJoursMois(Mois, Annee);
  int a = 0, m = 0, j = 0;
  DecodeDate(FinExercice(), a, m, j);
  // The exercise end replaces the month's last day only when it falls in that very month and the
  // activity has stopped. With an exercise ending on 15 September, the September return is dated
  // the 15th and August keeps the 31st.
  if (a == Annee && m == Mois && ActiviteArretee()) jour = j;
  return EncodeDate(Annee, Mois, jour);
}

int32_t PreparerTransfertEcritureTVA(const TLigneAssistantTVA& L, const TInfosCerfasTVA& Infos,
                                     const TComptesTransfertTVA& Comptes, TGenererEcritureAssistant& Generateur) {
  const TDeclarationTVA& d = L.Declaration;
  const TDateTime date = DateTransfertEcritureTVA(d.Annee, d.Mois);
  const std::string reference = ReferenceEcritureDeclarationTVA(d.Mois, d.Annee, false);
  const std::string libelle = Format("TVA %.2d/%.4d", d.Mois, d.Annee);
  Generateur.SetFctCode("RTVA");
  Generateur.SousTitre = " Déclaration et acompte de TVA ";
  Generateur.DateEdition = date;
  // The reference is built from the month and year alone, so it cannot tell a group or member
  // return from an ordinary one. Only the ordinary return looks for its earlier entry, and the
  // number is set before InitEcriture.
  if (!d.Groupe && d.Assujetti < 2) Generateur.NumeroEcritureEuro = ChercherEcritureParReference(reference, false);
  Generateur.InitEcriture(d.Annee, d.Mois, MonnaieDossier(), Comptes.Journal, false, reference);

  TCalculTransfertTVA calcul;
  calcul.Type = TypeTVADossier();
  calcul.Groupe = d.Groupe;
  calcul.Assujetti = d.Assujetti;
  calcul.APayerEcr = L.Montants.A_PAYER_ECR;
  calcul.AReporterEcr = L.Montants.A_REPORTER_ECR;
  calcul.Comptes = Comptes;
  calcul.SommeBoites = [&](const std::string& Boites) {
    return Infos.SommeRubriques(4, d.Annee, d.Assujetti, d.Groupe, Boites, d.Mois);
  };
  // Calculer returns before it reads Codes when Assujetti is 3, so the VAT tables are not read for
  // that case.
  if (d.Assujetti != 3) {
    const TDateTime debut = EncodeDate(d.Annee, d.Mois, 1);
    std::unique_ptr<TMemTable> collectee = ObtenirTVADeclaree(1, debut, date);
    std::unique_ptr<TMemTable> deductible = ObtenirTVADeclaree(2, debut, date);
    const std::string mois = Format("%.4d/%.2d", d.Annee, d.Mois);
    // The key is the month as "2024/03", the code and the rate. A missing row counts as zero, so
    // that code gets no line on that side.
    const auto declaree = [&](TMemTable& Table, const std::string& Code, Currency Taux) {
      return Table.FindKey({Variant(mois), Variant(Code), Variant(Taux)}) ? Table.FieldByName("CT_TVA").AsCurrency()
                                                                          : Currency();
    };
    // A code valid under several dates at one rate books its declared VAT once.
    std::set<std::pair<std::string, int64_t>> vus;
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TVA_CODE, TVA_TAUX FROM TVA ORDER BY TVA_CODE, TVA_DATE_VALIDITE");
    std::vector<std::pair<std::string, Currency>> codes;
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string code = q->Fields()[0]->AsString();
      const Currency taux = q->Fields()[1]->AsCurrency();
      // Brut compares the rates as integers. A code listed twice at 20 is kept once; the same code
      // at 19.6 and at 20 is kept twice, each with its own declared VAT and accounts.
      if (vus.insert({code, taux.Brut()}).second) codes.emplace_back(code, taux);
    }
    q.reset();
    for (const auto& [code, taux] : codes) {
      TCodeTransfertTVA c;
      c.Code = code;
      c.Taux = taux;
      std::string deductibleColonne;
      // The boxes are read as of the entry date. Only the collected one is kept, since Calculer
      // filters that side alone.
      LireColonnesCerfa(code, date, c.ColonneCollectee, deductibleColonne);
      c.CompteCollecte = ObtenirCompteTVA(code, 1, taux);
      c.CompteDeductible = ObtenirCompteTVA(code, 2, taux);
      c.Collectee = declaree(*collectee, code, taux);
      c.Deductible = declaree(*deductible, code, taux);
      calcul.Codes.push_back(std::move(c));
    }
  }
  const std::vector<TLigneTransfertTVA> lignes = calcul.Calculer();
  int a = 0, m = 0, j = 0;
  DecodeDate(date, a, m, j);
  // Only the day goes with each line, the year and month having been given to InitEcriture.
  for (const TLigneTransfertTVA& l : lignes)
    Generateur.AjouterLigne(j, "", libelle, l.Debit, l.Credit, l.Compte, "", 0, "", "", -1);
  return static_cast<int32_t>(lignes.size());
}

}  // namespace kel
