/*
 * Works out the rows of the doubtful receivables' statements; it reads the databases and writes
 * nothing. The functions given a print file share one scheme: the query sorts by account, name and
 * third party, and a change of TIER_CODE opens a new sheet or line to which the following rows
 * add. TableauCreances starts instead from TMP_TABLEAU_CREANCE, takes each customer's settings
 * from CREANCE and spreads its entries over the columns. CRE_TYPE 1 marks an irrecoverable
 * receivable in both.
 */
#include "yearend/doubtful/EditionsCreances.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"

namespace kel {

namespace {

std::unique_ptr<TKELQuery> ReqEC(const std::string& Sql) { return KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), Sql); }
Currency MtEC(const TField& F) { return F.IsNull() ? Currency() : F.AsCurrency(); }
// Amount x rate / 100 at four decimals.
Currency PartEC(Currency Montant, Currency Taux) { return Currency::DepuisDouble(Montant.EnDouble() * Taux.EnDouble() / 100.0); }
// Blank parts are skipped before the space is added, so "12", " " and "bis" give "12 bis"; all
// parts blank give an empty string.
std::string JoindreEC(const std::vector<std::string>& Parties) {
  std::string r;
  for (const std::string& p : Parties) {
    const std::string t = Trim(p);
    if (t.empty()) continue;
    if (!r.empty()) r += ' ';
    r += t;
  }
  return r;
}
// An entry line of the query: its date (none before 1900), piece, label, amounts incl. and excl. tax and VAT rate.
TLigneFicheCreance LigneFicheEC(TKELQuery& Q) {
  TLigneFicheCreance l;
  const TDateTime d = Q.FieldByName("DATE_ECRITURE").IsNull() ? 0 : Q.FieldByName("DATE_ECRITURE").AsDateTime();
  l.Date = d > 1 ? d : 0;
  l.Piece = Q.FieldByName("LE_PIECE").AsString();
  l.Libelle = Q.FieldByName("LE_LIB").AsString();
  l.TTC = MtEC(Q.FieldByName("TTC"));
  l.TxTVA = MtEC(Q.FieldByName("TX_TVA"));
  l.HT = MtEC(Q.FieldByName("HT"));
  return l;
}

}  // namespace

std::vector<int32_t> TiersEditionCreance(const std::vector<TTiersSelection>& Liste, const std::string& CompteDebut, int32_t TiersDebut,
                                         const std::string& CompteFin, int32_t TiersFin) {
  std::vector<int32_t> r;
  // Accounts compare as text, untrimmed: "411B" and "411AZ" both lie between "411A" and "411C".
  // The third party's code matters on a bound account, not on those in between.
  for (const TTiersSelection& t : Liste) {
    // The account picks the rule: the start account's, before the end account's.
    bool retenu = false;
    if (t.Compte == CompteDebut) retenu = t.TierCode >= TiersDebut;
    else if (CompteDebut < t.Compte && t.Compte < CompteFin) retenu = true;
    else if (t.Compte == CompteFin) retenu = t.TierCode <= TiersFin;
    if (retenu) r.push_back(t.TierCode);
  }
  return r;
}

std::vector<TFicheCreance> FichesCreances(const std::string& NomTable) {
  std::vector<TFicheCreance> r;
  // The sort keeps a customer in one sheet, since a row is compared with the last sheet alone: out
  // of order, the same third party would open a second one.
  std::unique_ptr<TKELQuery> q = ReqEC(Format("SELECT * FROM %s ORDER BY CPT_CODE, TIER_RS, TIER_CODE, DATE_ECRITURE, LE_CODE", NomTable));
  for (; !q->Eof(); q->Next()) {
    const int32_t tiers = q->FieldByName("TIER_CODE").AsInteger();
    if (r.empty() || r.back().TierCode != tiers) {
      TFicheCreance f;
      f.TierCode = tiers;
      f.Compte = Trim(q->FieldByName("CPT_CODE").AsString());
      f.RaisonSociale = q->FieldByName("TIER_RS").AsString();
      std::vector<std::string> lignes;
      const std::string rue = JoindreEC({q->FieldByName("TIER_NUM_VOIE").AsString(), q->FieldByName("TIER_NAT_VOIE").AsString(),
                                         q->FieldByName("TIER_CPLT").AsString()});
      if (!rue.empty()) lignes.push_back(rue);
      const std::string ville = Trim(q->FieldByName("TIER_POSTAL").AsString() + " " + q->FieldByName("TIER_BUREAU").AsString());
      const std::string hameau = Trim(q->FieldByName("TIER_HAMEAU").AsString());
      lignes.push_back(hameau.empty() ? ville : hameau + "\r" + ville);
      const std::string tel = Trim(q->FieldByName("TIER_TEL").AsString()), fax = Trim(q->FieldByName("TIER_FAX").AsString());
      lignes.push_back(tel.empty() && fax.empty() ? std::string() : Format("Tél  %s   Fax  %s", tel.c_str(), fax.c_str()));
      for (const std::string& l : lignes) {
        if (l.empty()) continue;
        if (!f.Adresse.empty()) f.Adresse += "\r";
        f.Adresse += l;
      }
      // -1 keeps a null type apart from type 0; TableauCreances takes a null as 0 instead.
      f.Type = q->FieldByName("CRE_TYPE").IsNull() ? -1 : q->FieldByName("CRE_TYPE").AsInteger();
      f.CptCreance = Trim(q->FieldByName("CRE_CPT").AsString());
      f.CptDotation = Trim(q->FieldByName("CRE_CPT_DOTATION").AsString());
      f.CptReprise = Trim(q->FieldByName("CRE_CPT_REPRISE").AsString());
      f.ProvCloture = MtEC(q->FieldByName("CRE_PROV_CLOT"));
      f.ProvOuverture = MtEC(q->FieldByName("CRE_PROV_OUV"));
      // Both figures are held positive: closing 500 and opening 300 give a Dotation of 200, the
      // reverse a Reprise of 200, and equal provisions leave both at zero.
      const Currency ecart = f.ProvCloture - f.ProvOuverture;
      if (ecart > Currency()) f.Dotation = ecart;
      else f.Reprise = -ecart;
      f.PourcProv = MtEC(q->FieldByName("CRE_POURC_PROV"));
      r.push_back(std::move(f));
    }
    TFicheCreance& f = r.back();
    TLigneFicheCreance l = LigneFicheEC(*q);
    l.TxProv = MtEC(q->FieldByName("TX_PROV"));
    // Worked out from the amount excluding tax and left at four decimals: 33.33 at 20 % gives
    // 6.666, which enters the totals as it is.
    l.TVA = PartEC(l.HT, l.TxTVA);
    l.Provision = PartEC(l.HT, l.TxProv);
    l.Imprimee = l.HT != Currency() && l.TTC != Currency();
    f.TotalTTC += l.TTC;
    f.TotalHT += l.HT;
    f.TotalTVA += l.TVA;
    f.TotalProvision += l.Provision;
    f.Lignes.push_back(std::move(l));
  }
  return r;
}

std::vector<TLigneIrrecouvrable> LignesIrrecouvrables(const std::string& NomTable) {
  std::vector<TLigneIrrecouvrable> r;
  int32_t dernier = 0;
  bool premier = true;
  std::unique_ptr<TKELQuery> q = ReqEC(Format("SELECT CPT_CODE, TIER_RS, TIER_CODE, TTC, HT FROM %s WHERE CRE_TYPE = 1 ORDER BY CPT_CODE, "
                                              "TIER_RS, TIER_CODE",
                                              NomTable));
  for (; !q->Eof(); q->Next()) {
    const int32_t tiers = q->FieldByName("TIER_CODE").AsInteger();
    // premier covers a first third party of code 0, equal to the initial dernier: without it no
    // line would be opened and r.back() would read an empty vector.
    if (premier || tiers != dernier) {
      r.push_back({Trim(q->FieldByName("CPT_CODE").AsString()), q->FieldByName("TIER_RS").AsString(), Currency(), Currency()});
      dernier = tiers;
      premier = false;
    }
    r.back().TTC = KELFormater::ArrondiMonnetaire(r.back().TTC + MtEC(q->FieldByName("TTC")));
    r.back().HT = KELFormater::ArrondiMonnetaire(r.back().HT + MtEC(q->FieldByName("HT")));
  }
  return r;
}

std::vector<TLigneIncidence> LignesIncidence(const std::string& NomTable) {
  std::vector<TLigneIncidence> r;
  // codes and types run parallel to r, since TLigneIncidence holds neither the third party nor its
  // type; the three must grow together.
  std::vector<int32_t> codes;
  std::vector<int32_t> types, typesNM1;
  {
    std::unique_ptr<TKELQuery> q = ReqEC(Format("SELECT CPT_CODE, TIER_RS, TIER_CODE, CRE_TYPE, CRE_TYPE_NM1, CRE_PROV_CLOT, CRE_PROV_OUV, HT "
                                                "FROM %s ORDER BY CPT_CODE, TIER_RS, TIER_CODE",
                                                NomTable));
    for (; !q->Eof(); q->Next()) {
      const int32_t tiers = q->FieldByName("TIER_CODE").AsInteger();
      const int32_t type = q->FieldByName("CRE_TYPE").IsNull() ? -1 : q->FieldByName("CRE_TYPE").AsInteger();
      if (codes.empty() || codes.back() != tiers) {
        codes.push_back(tiers);
        TLigneIncidence l;
        l.Compte = Trim(q->FieldByName("CPT_CODE").AsString());
        l.RaisonSociale = q->FieldByName("TIER_RS").AsString();
        // The provisions are the customer's, taken from its first row alone; adding them row by
        // row would count them once per entry.
        const Currency ecart = MtEC(q->FieldByName("CRE_PROV_CLOT")) - MtEC(q->FieldByName("CRE_PROV_OUV"));
        if (ecart > Currency()) l.Dotation = ecart;
        else l.Reprise = -ecart;
        // Takes an explicit 2: a null CRE_TYPE_NM1 leaves the allowance or reversal as computed.
        if (type == 1 && !q->FieldByName("CRE_TYPE_NM1").IsNull() && q->FieldByName("CRE_TYPE_NM1").AsInteger() == 2)
          l.Dotation = l.Reprise = Currency();
        r.push_back(l);
        types.push_back(type);
      }
      if (types.back() == 1) r.back().Irrecouvrable = KELFormater::ArrondiMonnetaire(r.back().Irrecouvrable + MtEC(q->FieldByName("HT")));
    }
  }
  // Done after the loop, once Irrecouvrable is complete. A reversal of 300 against a loss of 1000
  // gives 300 - 0 - 1000 = -700, a fall in the result.
  for (TLigneIncidence& l : r) l.Incidence = KELFormater::ArrondiMonnetaire(l.Reprise - l.Dotation - l.Irrecouvrable);
  return r;
}

std::vector<TRecapFactures> RecapFacturesImpayees(const std::string& NomTable) {
  std::vector<TRecapFactures> r;
  std::unique_ptr<TKELQuery> q = ReqEC(
      Format("SELECT * FROM %s WHERE CRE_TYPE = 1 ORDER BY CPT_CODE, TIER_RS, TIER_CODE, DATE_ECRITURE, LE_CODE", NomTable));
  for (; !q->Eof(); q->Next()) {
    const int32_t tiers = q->FieldByName("TIER_CODE").AsInteger();
    if (r.empty() || r.back().TierCode != tiers) {
      TRecapFactures f;
      f.TierCode = tiers;
      f.RaisonSociale = q->FieldByName("TIER_RS").AsString();
      const std::string num = Trim(q->FieldByName("TIER_NUM_VOIE").AsString()), nat = Trim(q->FieldByName("TIER_NAT_VOIE").AsString());
      f.Adresse1 = num.empty() ? nat : num + ", " + nat;
      f.Adresse2 = Trim(q->FieldByName("TIER_HAMEAU").AsString() + " " + q->FieldByName("TIER_CPLT").AsString());
      f.Adresse3 = Trim(q->FieldByName("TIER_POSTAL").AsString() + " " + q->FieldByName("TIER_BUREAU").AsString());
      r.push_back(std::move(f));
    }
    TRecapFactures& f = r.back();
    TLigneFicheCreance l = LigneFicheEC(*q);
    // Rounded on the line before it joins the total, so TotalTVA adds up the VAT amounts held in
    // Lignes, unlike FichesCreances, which adds unrounded ones.
    l.TVA = KELFormater::ArrondiMonnetaire(l.HT.EnDouble() * l.TxTVA.EnDouble() / 100.0);
    l.Imprimee = l.HT != Currency() && l.TTC != Currency();
    f.TotalTTC = KELFormater::ArrondiMonnetaire(f.TotalTTC + l.TTC);
    f.TotalHT = KELFormater::ArrondiMonnetaire(f.TotalHT + l.HT);
    f.TotalTVA = KELFormater::ArrondiMonnetaire(f.TotalTVA + l.TVA);
    f.Lignes.push_back(std::move(l));
  }
  return r;
}

// For each customer, the entries fill the opening, new and irrecoverable columns first, as the cap
// on settlements, the closing balance and then the base depend on them. type is the state now (0
// doubtful, 1 irrecoverable), typeNM1 the one in N-1 (0 already doubtful, 2 not).
TTableauCreances TableauCreances() {
  TTableauCreances t;
  const auto ajouter = [](Currency& Total, Currency Valeur) { Total = KELFormater::ArrondiMonnetaire(Total + Valeur); };
  const TDateTime debut = std::floor(DebutExercice());
  std::unique_ptr<TKELQuery> tiers =
      ReqEC("SELECT DISTINCT CPT_CODE, TIER_RS, TIER_CODE FROM TMP_TABLEAU_CREANCE GROUP BY CPT_CODE, TIER_RS, TIER_CODE");
  for (; !tiers->Eof(); tiers->Next()) {
    const int32_t code = tiers->FieldByName("TIER_CODE").AsInteger();
    TLigneTableauCreance l;
    l.Client = Trim(tiers->FieldByName("CPT_CODE").AsString()) + " - " + Trim(tiers->FieldByName("TIER_RS").AsString());
    // Without a CREANCE record the customer counts as doubtful now but not in N-1, so its older
    // invoices go to the new receivables.
    int32_t type = 0, typeNM1 = 2;
    bool extr = false;
    Currency pourc, provOuv, provClot;
    std::string motif;
    {
      std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete(
          "DB_D_REVISION", Format("SELECT CRE_TYPE, CRE_TYPE_NM1, CRE_POURC_PROV, CRE_PROV_OUV, CRE_PROV_CLOT, CRE_MOTIF, CRE_EXTR_DOUT FROM "
                                  "CREANCE WHERE TIER_CODE = %d",
                                  code));
      if (!c->Eof()) {
        type = c->FieldByName("CRE_TYPE").IsNull() ? 0 : static_cast<int32_t>(c->FieldByName("CRE_TYPE").AsFloat());
        typeNM1 = c->FieldByName("CRE_TYPE_NM1").IsNull() ? 2 : c->FieldByName("CRE_TYPE_NM1").AsInteger();
        pourc = MtEC(c->FieldByName("CRE_POURC_PROV"));
        provOuv = MtEC(c->FieldByName("CRE_PROV_OUV"));
        provClot = MtEC(c->FieldByName("CRE_PROV_CLOT"));
        if (!c->FieldByName("CRE_MOTIF").IsNull()) motif = std::to_string(static_cast<int32_t>(c->FieldByName("CRE_MOTIF").AsFloat()));
        // The column may hold text or a boolean. As text, 1, -1, VRAI and TRUE mean yes, whatever
        // the case; other text and null mean no.
        const TField& e = c->FieldByName("CRE_EXTR_DOUT");
        extr = !e.IsNull() && (e.DataType() == ftString ? (Trim(e.AsString()) == "1" || UpperCase(Trim(e.AsString())) == "VRAI" ||
                                                            UpperCase(Trim(e.AsString())) == "TRUE" || Trim(e.AsString()) == "-1")
                                                         : e.AsBoolean());
      }
    }
    Currency reglements;
    std::unique_ptr<TKELQuery> q = ReqEC(Format("SELECT * FROM TMP_TABLEAU_CREANCE WHERE TIER_CODE=%d ", code));
    for (; !q->Eof(); q->Next()) {
      const Currency ttc = MtEC(q->FieldByName("MTT_TTC"));
      const TDateTime d = q->FieldByName("DATE_ECR").IsNull() ? 0 : std::floor(q->FieldByName("DATE_ECR").AsDateTime());
      // An entry of the first day can be a balance brought forward: it is treated as opening if
      // the customer was already doubtful and the entry has a non-zero N-1 rate.
      bool aOuverture = d == debut && typeNM1 == 0 && MtEC(q->FieldByName("TX_PROV_NM1")) != Currency();
      // For LE_TYPE "E" the journal decides: nature 0 confirms the opening, another nature or an
      // entry not found cancels it. This query per entry runs after the cheaper tests.
      if (aOuverture && Trim(q->FieldByName("LE_TYPE").AsString()) == "E") {
        std::unique_ptr<TKELQuery> j = KELBdd::CreerRequete(
            "DB_D_COMPTA", Format("SELECT JOURNAL.JNL_NATURE FROM JOURNAL INNER JOIN (ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE "
                                  "= LIGNE_ECRITURE.ECR_CODE) ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE WHERE (LIGNE_ECRITURE.LE_CODE=%d)",
                                  q->FieldByName("LE_CODE").AsInteger()));
        aOuverture = !j->Eof() && j->FieldByName("JNL_NATURE").AsInteger() == 0;
      }
      // A credit reduces the opening balance if it is older than the year or brought forward, else
      // it is a settlement, kept positive. For type 1 it reduces the loss too: an opening debit of
      // 1000 and a payment of 200 leave Irrecouvrables at 800.
      if (ttc < Currency()) {
        if (d < debut || aOuverture) ajouter(l.Ouverture, ttc);
        else ajouter(reglements, Currency() - ttc);
        if (type == 1) ajouter(l.Irrecouvrables, ttc);
      } else if (d < debut) {
        // An older invoice belongs to the opening if the customer was already doubtful, and type 1
        // repeats it as a loss; otherwise it enters the table this year.
        if (typeNM1 == 0) {
          ajouter(l.Ouverture, ttc);
          if (type == 1) ajouter(l.Irrecouvrables, ttc);
        } else {
          ajouter(type == 0 ? l.Douteuses : l.Irrecouvrables, ttc);
        }
      } else if (aOuverture) {
        ajouter(l.Ouverture, ttc);
        if (type == 1) ajouter(l.Irrecouvrables, ttc);
      } else {
        ajouter(type == 0 ? l.Douteuses : l.Irrecouvrables, ttc);
      }
    }
    if (extr) {
      l.Reglements = l.Ouverture;
    } else {
      // Settlements are capped at the amounts owed, or the closing balance could turn negative:
      // opening 1000, new 200 and payments 1500 give a cap of 1200, and 1000 - 1200 + 200 = 0.
      const Currency plafond = KELFormater::ArrondiMonnetaire(l.Ouverture + l.Douteuses + l.Irrecouvrables);
      l.Reglements = reglements > plafond ? plafond : reglements;
    }
    l.Cloture = extr || type != 0 ? Currency() : KELFormater::ArrondiMonnetaire(l.Ouverture - l.Reglements + l.Douteuses);
    // An irrecoverable receivable not doubtful in N-1 keeps its base, rate and provisions at zero.
    if (type == 0 || typeNM1 == 0) {
      // A nil closing balance leaves the base at zero. Otherwise it sums all the customer's
      // entries, credits included, with zero as its floor.
      if (l.Cloture != Currency()) {
        std::unique_ptr<TKELQuery> b = ReqEC(Format("SELECT Sum(MTT_HT) AS SommeHT FROM TMP_TABLEAU_CREANCE WHERE (TIER_CODE = %d) ", code));
        l.Base = b->Eof() ? Currency() : KELFormater::ArrondiMonnetaire(MtEC(b->FieldByName("SommeHT")));
        if (l.Base < Currency()) l.Base = Currency();
      }
      l.Taux = pourc;
      l.ProvOuverture = provOuv;
      l.ProvCloture = provClot;
      const Currency ecart = provClot - provOuv;
      if (ecart > Currency()) l.Dotation = ecart;
      else l.Reprise = -ecart;
    }
    l.Motif = motif;
    // Taux is left out, as rates do not add up; it is worked out after the loop.
    for (auto [total, valeur] : {std::pair{&t.Total.Ouverture, l.Ouverture}, {&t.Total.Reglements, l.Reglements},
                                 {&t.Total.Irrecouvrables, l.Irrecouvrables}, {&t.Total.Douteuses, l.Douteuses}, {&t.Total.Cloture, l.Cloture},
                                 {&t.Total.Base, l.Base}, {&t.Total.ProvOuverture, l.ProvOuverture}, {&t.Total.Dotation, l.Dotation},
                                 {&t.Total.Reprise, l.Reprise}, {&t.Total.ProvCloture, l.ProvCloture}})
      ajouter(*total, valeur);
    t.Lignes.push_back(std::move(l));
  }
  // Weighted by the bases: provisions of 500 on 1000 and 300 on 3000 give 800 x 100 / 4000 = 20,
  // not the plain average of 30. A zero base would divide by zero.
  t.Total.Taux = t.Total.Base == Currency()
                     ? Currency()
                     : KELFormater::ArrondiMonnetaire(t.Total.ProvCloture.EnDouble() * 100.0 / t.Total.Base.EnDouble());
  std::string legende = "* Motif de dépréciation ";
  std::unique_ptr<TKELQuery> m = KELBdd::CreerRequete("DB_C_REVISION", "SELECT CRM_NUMERO, CRM_LIB FROM CREANCE_MOTIF ORDER BY CRM_NUMERO");
  for (; !m->Eof(); m->Next())
    legende += std::to_string(m->FieldByName("CRM_NUMERO").AsInteger()) + "= " + m->FieldByName("CRM_LIB").AsString() + ". ";
  t.Legende = Trim(legende);
  return t;
}

// Receivables are not netted against each other: differences of 200 and -150 give Dotation 200 and
// Reprise 150, not 50. Whatever the caller's variables held is cleared first.
void DonneesExtraComptablesCreances(Currency& Dotation, Currency& Reprise) {
  Dotation = Reprise = Currency();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT (CRE_PROV_CLOT - CRE_PROV_OUV) As SOLDE FROM CREANCE ");
  for (; !q->Eof(); q->Next()) {
    const Currency s = MtEC(q->FieldByName("SOLDE"));
    if (s >= Currency()) Dotation += s;
    else Reprise -= s;
  }
}

}  // namespace kel
