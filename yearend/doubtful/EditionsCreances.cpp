#include "yearend/doubtful/EditionsCreances.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"

namespace kel {

namespace {

std::unique_ptr<TKELQuery> ReqEC(const std::string& Sql) { return KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), Sql); }
Currency MtEC(const TField& F) { return F.IsNull() ? Currency() : F.AsCurrency(); }
// Amount x rate / 100 at four decimals.
Currency PartEC(Currency Montant, Currency Taux) { return Currency::DepuisDouble(Montant.EnDouble() * Taux.EnDouble() / 100.0); }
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

}  // namespace

std::vector<int32_t> TiersEditionCreance(const std::vector<TTiersSelection>& Liste, const std::string& CompteDebut, int32_t TiersDebut,
                                         const std::string& CompteFin, int32_t TiersFin) {
  std::vector<int32_t> r;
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
      f.Type = q->FieldByName("CRE_TYPE").IsNull() ? -1 : q->FieldByName("CRE_TYPE").AsInteger();
      f.CptCreance = Trim(q->FieldByName("CRE_CPT").AsString());
      f.CptDotation = Trim(q->FieldByName("CRE_CPT_DOTATION").AsString());
      f.CptReprise = Trim(q->FieldByName("CRE_CPT_REPRISE").AsString());
      f.ProvCloture = MtEC(q->FieldByName("CRE_PROV_CLOT"));
      f.ProvOuverture = MtEC(q->FieldByName("CRE_PROV_OUV"));
      const Currency ecart = f.ProvCloture - f.ProvOuverture;
      if (ecart > Currency()) f.Dotation = ecart;
      else f.Reprise = -ecart;
      f.PourcProv = MtEC(q->FieldByName("CRE_POURC_PROV"));
      r.push_back(std::move(f));
    }
    TFicheCreance& f = r.back();
    TLigneFicheCreance l;
    const TDateTime d = q->FieldByName("DATE_ECRITURE").IsNull() ? 0 : q->FieldByName("DATE_ECRITURE").AsDateTime();
    l.Date = d > 1 ? d : 0;
    l.Piece = q->FieldByName("LE_PIECE").AsString();
    l.Libelle = q->FieldByName("LE_LIB").AsString();
    l.TTC = MtEC(q->FieldByName("TTC"));
    l.TxTVA = MtEC(q->FieldByName("TX_TVA"));
    l.HT = MtEC(q->FieldByName("HT"));
    l.TxProv = MtEC(q->FieldByName("TX_PROV"));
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

}  // namespace kel
