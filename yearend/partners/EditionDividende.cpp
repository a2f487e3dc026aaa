// The dividend distribution print's figures (see EditionDividende.h).
#include "yearend/partners/EditionDividende.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELDAL.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "yearend/partners/CalculDividende.h"

namespace kel {

// Gives one to three lines, the postal code and office being kept in all cases.
std::vector<std::string> LignesAdresseDividende(const std::string& NumV, const std::string& NatV, const std::string& Cplt,
                                                const std::string& CP, const std::string& Bureau) {
  const std::string a = NumV + " " + NatV, b = Cplt, c = CP + " " + Bureau;
  // The joining blank makes the street line non-empty even when number and street are both
  // missing, hence the trim before the test.
  if (Trim(a).empty()) return b.empty() ? std::vector<std::string>{c} : std::vector<std::string>{b, c};
  if (b.empty()) return {a, c};
  return {a, b, c};
}

std::vector<std::string> LignesEcartDividende(double NbPart, double TotalParts, Currency Montant, Currency TotalDividende) {
  const auto nombre = [](double V) { return KELFormater::Nombre(static_cast<long double>(V), ktcNumerique); };
  const double r2 = KELFormater::ArrondiDecimal(TotalDividende.EnDouble(), 2);
  // Gaps are taken on the unrounded figures and then rounded to two decimals.
  const double ecartTitres = KELFormater::ArrondiDecimal(NbPart - TotalParts, 2);
  const double ecartMontants = KELFormater::ArrondiDecimal(Montant.EnDouble() - TotalDividende.EnDouble(), 2);
  std::vector<std::string> v;
  // The gap must exceed 1 in either direction: 1000 titles against 998 give a line for 2, while a
  // gap of exactly 1 gives none. The amounts follow the same rule, so the result holds zero to two
  // lines.
  if (std::fabs(ecartTitres) > 1)
    v.push_back("Ecart de titres    " + nombre(NbPart) + "  -  " + nombre(TotalParts) + "  =  " + nombre(ecartTitres));
  if (std::fabs(ecartMontants) > 1)
    v.push_back("Ecart de montants    " + nombre(Montant.EnDouble()) + "  -  " + nombre(r2) + "  =  " + nombre(ecartMontants));
  return v;
}

namespace {

// The name line and the address of a block: a partner's from ASSOCIE, a usufructuary's from USUFRUITIER; the title
// is the label of its code among the legal forms (empty when not found).
void IdentiteBlocDividende(TBlocDividende& B) {
  // A usufructuary code other than 0 decides the table. Both queries rename their columns to the
  // same aliases, which lets the rest of the function ignore where the row came from.
  const bool usu = B.UsuCode != 0;
  auto q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      usu ? "SELECT USU_TITRE AS TITRE, USU_MORALE AS MORALE, USU_NOM AS RS, USU_PRENOM AS PRENOM, USU_NUM_DEB AS NUMV, USU_ADRESSE_DEB "
            "AS NATV, USU_CPLT_DEB AS CPLT, USU_CP_DEB AS CP, USU_VILLE_DEB AS BUR FROM USUFRUITIER WHERE USU_CODE = :C"
          : "SELECT ASS_TITRE AS TITRE, ASS_MORALE AS MORALE, ASS_RS AS RS, ASS_PRENOM AS PRENOM, ASS_NUMV AS NUMV, ASS_NATV AS NATV, "
            "ASS_CPLT AS CPLT, ASS_CP AS CP, ASS_BUR AS BUR FROM ASSOCIE WHERE ASS_CODE = :C",
      false);
  q->ParamByName("C").SetAsInteger(usu ? B.UsuCode : B.AssCode);
  q->Open();
  // Without a row, the name and address of the block stay as the caller left them.
  if (q->Eof()) return;
  const auto t = [&](const char* C) { return q->FieldByName(C).AsString(); };
  std::string titre;
  // The booklet base is looked up first, so that the title stays empty instead of the query being
  // attempted when that base is not registered.
  if (!Trim(t("TITRE")).empty() && TKELDataBase::ChercherDataBase("DB_C_PLAQVR") != nullptr) {
    auto e = KELBdd::CreerRequete("DB_C_PLAQVR", "SELECT EDI_LIB FROM EDI_TFJ WHERE EDI_CODE = :C", false);
    e->ParamByName("C").SetAsString(t("TITRE"));
    e->Open();
    if (!e->Eof()) titre = e->FieldByName("EDI_LIB").AsString();
  }
  const bool morale = !q->FieldByName("MORALE").IsNull() && q->FieldByName("MORALE").AsBoolean();
  B.Nom = titre + ". " + (morale ? t("RS") : Trim(t("RS")) + " " + Trim(t("PRENOM")));
  B.Adresse = LignesAdresseDividende(t("NUMV"), t("NATV"), t("CPLT"), t("CP"), t("BUR"));
}

}  // namespace

// Reads the distribution, then its lines, whose amounts come from the shared dividend calculation,
// and ends with the gaps between what was declared and what the lines add up to. Nothing is
// written.
TEtatDividende EtatDistributionDividende(int32_t DivCode) {
  TEtatDividende e;
  double nbPart = 0;
  Currency montant;
  TDateTime paiement = 0;
  {
    auto q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        "SELECT DIV_NBPART, DIV_MONTANT, DIV_PAIEMENT, DIV_DECISION, DIV_PRVT_SOCIAUX, DIV_COMMENTAIRE FROM DIVIDENDE WHERE DIV_CODE = :C",
        false);
    q->ParamByName("C").SetAsInteger(DivCode);
    q->Open();
    // An unknown DIV_CODE returns the statement with no block, no total and no gap line.
    if (q->Eof()) return e;
    nbPart = q->FieldByName("DIV_NBPART").IsNull() ? 0 : q->FieldByName("DIV_NBPART").AsFloat();
    montant = q->FieldByName("DIV_MONTANT").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("DIV_MONTANT").AsFloat());
    if (!q->FieldByName("DIV_PAIEMENT").IsNull()) paiement = q->FieldByName("DIV_PAIEMENT").AsDateTime();
    e.NbPart = nbPart;
    e.Montant = montant;
    e.Paiement = paiement;
    e.Decision = q->FieldByName("DIV_DECISION").IsNull() ? 0 : q->FieldByName("DIV_DECISION").AsDateTime();
    e.TauxSociaux = q->FieldByName("DIV_PRVT_SOCIAUX").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("DIV_PRVT_SOCIAUX").AsFloat());
    e.Commentaire = q->FieldByName("DIV_COMMENTAIRE").AsString();
  }
  int a = 0, m = 0, j = 0;
  // The year of payment selects the legal rate used for the whole distribution. A null payment
  // date leaves day 0, whose year is then the one passed.
  DecodeDate(paiement, a, m, j);
  const double txIcc = TauxICCLegal(a).EnDouble();
  const TCalculDividende calcul;
  // The bare owner's name orders the blocks; a usufructuary's line (USU_CODE not 0) follows its bare owner's.
  auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                "SELECT LD_CODE, LIGNE_DIVIDENDE.ASS_CODE, LIGNE_DIVIDENDE.USU_CODE, ASS_RS FROM LIGNE_DIVIDENDE LEFT JOIN "
                                "ASSOCIE ON LIGNE_DIVIDENDE.ASS_CODE = ASSOCIE.ASS_CODE WHERE LIGNE_DIVIDENDE.DIV_CODE = :C "
                                "ORDER BY ASS_RS, LIGNE_DIVIDENDE.ASS_CODE, LIGNE_DIVIDENDE.USU_CODE, LD_CODE",
                                false);
  q->ParamByName("C").SetAsInteger(DivCode);
  q->Open();
  TTotauxDividende& t = e.Totaux;
  // The LEFT JOIN keeps a line whose partner is no longer in ASSOCIE, so its amounts still reach
  // the totals.
  for (; !q->Eof(); q->Next()) {
    const int32_t ld = q->FieldByName("LD_CODE").AsInteger();
    const TLigneDividendeCalcul* l = calcul.Ligne(ld);
    // A line the calculation does not know is passed over entirely: it enters neither the totals
    // nor the blocks.
    if (l == nullptr) continue;
    TMontantsLigneDiv mt;
    // The result tells whether the line is printed; the amounts in mt are used for the totals
    // either way.
    const bool imprime = CalculerMontants(*l, mt);
    const Currency icc = PartICC(*l);
    TBlocDividende b;
    b.LdCode = ld;
    b.AssCode = q->FieldByName("ASS_CODE").AsInteger();
    b.UsuCode = q->FieldByName("USU_CODE").IsNull() ? 0 : q->FieldByName("USU_CODE").AsInteger();
    b.Brut = mt.MtBrut;
    b.Liberat = mt.MtLiberat;
    // The part on the ICC is due only when the partner's flag is set. With a rate of 30 and an ICC
    // of 200 it is 30 / 100 × 200 = 60, kept to four decimals.
    b.LiberatICC = l->AssPfuIcc ? Currency::DepuisDouble(KELFormater::ArrondiDecimal(txIcc / 100 * icc.EnDouble(), 4)) : Currency();
    b.Sociaux = mt.MtSociaux;
    b.Source = mt.MtSource;
    // A gross amount of 1000 with 128, 60, 172 and 0 withheld leaves 640. The RSI amount is
    // totalled apart and not deducted here.
    b.Net = b.Brut - (b.Liberat + b.LiberatICC + b.Sociaux + b.Source);
    t.Parts += l->LdNbPart;
    t.Brut += b.Brut;
    t.Dividende += PartDividende(*l);
    t.ICC += icc;
    // The total merges the two levies that a block keeps separately.
    t.Liberat += b.Liberat + b.LiberatICC;
    t.Sociaux += b.Sociaux;
    t.Source += b.Source;
    t.Net += b.Net;
    t.Rsi += mt.MtRSI;
    // The test stands after the totals on purpose: a line that is not printed still counts in
    // them, so they can exceed the sum of the printed blocks. It also spares the identity queries
    // for such a line.
    if (!imprime) continue;
    IdentiteBlocDividende(b);
    b.Morale = l->AssMorale;
    b.ExoCsgCrds = l->AssExoCsgCrds;
    b.NbPart = l->LdNbPart;
    b.Dividende = PartDividende(*l);
    b.ICC = icc;
    b.Rsi = mt.MtRSI;
    b.Sie = mt.MtSIE;
    // Taken before the block is appended, so numbering starts at 1 and runs without holes over the
    // printed blocks.
    b.Ordinal = static_cast<int32_t>(e.Blocs.size()) + 1;
    e.Blocs.push_back(b);
  }
  // Has to wait for the end of the loop, when the totals are complete. The declared amount is
  // compared with the dividend total, not with the gross one.
  e.Ecarts = LignesEcartDividende(nbPart, t.Parts, montant, t.Dividende);
  return e;
}

}  // namespace kel
