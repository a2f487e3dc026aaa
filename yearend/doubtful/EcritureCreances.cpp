/*
 * Turns the work table TMP_TABLEAU_CREANCE into balanced accounting lines for doubtful and
 * irrecoverable customer receivables, then hands them to the entry generator.
 * GenererEcritureCreances rebuilds the table first, because LignesEcritureCreances reads whatever
 * rows it holds. The rows are gathered into groups sharing a third party, VAT rate, accounts and
 * provision amounts, and TotauxGroupe sums each group by period and provision rate. The
 * receivable's type this year and in N-1 then selects the accounts and amounts, and an unbalanced
 * group throws before anything reaches the generator.
 */
#include "yearend/doubtful/EcritureCreances.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <tuple>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "vat/common/OutilsTVA.h"
#include "yearend/doubtful/Creances.h"

namespace kel {

namespace {

Currency Arr(Currency M) { return KELFormater::ArrondiMonnetaire(M); }
Currency Abs(Currency M) { return M < Currency() ? -M : M; }

// One row of the work table reduced to what the totals need. The two provision rates are tested
// against zero; their size plays no part here.
struct TLigneTableau {
  TDateTime Date = 0;
  Currency TTC, Taux, TxProvNM1, TxProv;
};

// The columns that make a group, in the order the groups are taken.
struct TCleGroupe {
  // Every field takes part in the comparison through Tuple, so a difference in any of them splits
  // a customer's rows into separate groups. Tier comes first, which keeps a customer's groups
  // adjacent in the map, and the remaining order decides which group is his first, the one that
  // carries the provision lines.
  int32_t Tier = 0;
  std::string TvaCode;
  TDateTime DateTaux = 0;
  bool ExtrDout = false;
  int32_t Type = 0;
  std::string Cpt;
  Currency Taux;
  std::string CptDotation, CptReprise;
  Currency ProvClot, ProvOuv;
  bool Vir416 = false;
  int32_t TypeNM1 = 0;
  std::string CptTva;
  auto Tuple() const {
    return std::tie(Tier, TvaCode, DateTaux, ExtrDout, Type, Cpt, Taux, CptDotation, CptReprise, ProvClot, ProvOuv, Vir416, TypeNM1,
                    CptTva);
  }
  bool operator<(const TCleGroupe& Autre) const { return Tuple() < Autre.Tuple(); }
};

// A holds the lines of the exercise with a provision rate plus the older lines without an N-1
// rate, B the lines of the exercise without a rate, C the older lines with an N-1 rate. D holds
// every older line, so it overlaps A and C and must not be added to them.
struct TTotaux {
  Currency A, A_HT, B, B_HT, C, D, D_HT, A_TVA, B_TVA, D_TVA;
};

// Example at 20 %: an older line of 1200 with an N-1 rate gives C = D = 1200, D_HT = 1000 and
// D_TVA = 200; a payment of -240 in the exercise without a rate gives B = -240, B_HT = -200 and
// B_TVA = -40. Lines dated after the end of the exercise count nowhere.
TTotaux TotauxGroupe(const std::vector<TLigneTableau>& Lignes) {
  TTotaux t;
  // Times of day are dropped on both sides, so a line entered in the afternoon of the last day
  // still belongs to the exercise.
  const double debut = std::floor(DebutExercice()), fin = std::floor(FinExercice());
  for (const TLigneTableau& l : Lignes) {
    const double jour = std::floor(l.Date);
    // The HT is rounded line by line before being summed: three lines of 10.00 at 20 % give 3 x
    // 8.33 = 24.99, not 25.00.
    const Currency ht = CalculMontantHT(l.TTC, l.Taux);
    if (jour >= debut && jour <= fin) {
      if (l.TxProv != Currency()) {
        t.A = Arr(t.A + l.TTC);
        t.A_HT = Arr(t.A_HT + ht);
      } else {
        t.B = Arr(t.B + l.TTC);
        t.B_HT = Arr(t.B_HT + ht);
      }
    } else if (jour < debut) {
      if (l.TxProvNM1 != Currency()) {
        t.C = Arr(t.C + l.TTC);
      } else {
        t.A = Arr(t.A + l.TTC);
        t.A_HT = Arr(t.A_HT + ht);
      }
      t.D = Arr(t.D + l.TTC);
      t.D_HT = Arr(t.D_HT + ht);
    }
  }
  // VAT is what remains of the TTC after the HT, never computed from the rate, so HT + VAT equals
  // TTC to the cent and the entries built from them can balance.
  t.A_TVA = Arr(t.A - t.A_HT);
  t.B_TVA = Arr(t.B - t.B_HT);
  t.D_TVA = Arr(t.D - t.D_HT);
  return t;
}

// The rate as the locale writes it: shortest form, French decimal separator.
std::string TexteTaux(Currency Taux) { return FloatToStr(static_cast<long double>(Taux.EnDouble())); }

}  // namespace

// Reads the whole table into groups, then writes the lines customer by customer. Attente may be
// null, in which case no progress is shown.
std::vector<TLigneEcritureCreance> LignesEcritureCreances(TAttente* Attente) {
  const TParamCompteCreances p = ChargerParamComptesCreance();
  const TDateTime dateRevision = DateRevision();
  // The groups of every third party, the VAT validity date of each (code, rate) normalised at the revision date
  // so that one rate never splits into several groups.
  std::map<std::pair<std::string, Currency>, TDateTime> datesTaux;
  std::map<TCleGroupe, std::vector<TLigneTableau>> groupes;
  std::map<int32_t, std::string> comptesTiers;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT * FROM TMP_TABLEAU_CREANCE");
    for (; !q->Eof(); q->Next()) {
      TCleGroupe k;
      k.Tier = q->FieldByName("TIER_CODE").AsInteger();
      k.TvaCode = Trim(q->FieldByName("TVA_CODE").AsString());
      k.Taux = q->FieldByName("TX_TVA").AsCurrency();
      const auto cleTaux = std::make_pair(k.TvaCode, k.Taux);
      auto d = datesTaux.find(cleTaux);
      if (d == datesTaux.end()) d = datesTaux.emplace(cleTaux, DateValiditeTVA(k.TvaCode, k.Taux, dateRevision)).first;
      k.DateTaux = d->second;
      k.ExtrDout = q->FieldByName("CRE_EXTR_DOUT").AsBoolean();
      // Read as a float and rounded, so a stored 0.9999 still gives type 1.
      k.Type = static_cast<int32_t>(std::lround(q->FieldByName("CRE_TYPE").AsFloat()));
      k.Cpt = Trim(q->FieldByName("CRE_CPT").AsString());
      k.CptDotation = Trim(q->FieldByName("CRE_CPT_DOTATION").AsString());
      k.CptReprise = Trim(q->FieldByName("CRE_CPT_REPRISE").AsString());
      k.ProvClot = q->FieldByName("CRE_PROV_CLOT").AsCurrency();
      k.ProvOuv = q->FieldByName("CRE_PROV_OUV").AsCurrency();
      k.Vir416 = q->FieldByName("CRE_VIR_416").AsBoolean();
      k.TypeNM1 = q->FieldByName("CRE_TYPE_NM1").AsInteger();
      k.CptTva = Trim(q->FieldByName("CPT_TVA").AsString());
      // emplace keeps the account of the first row met for a third party; later rows do not
      // replace it.
      comptesTiers.emplace(k.Tier, Trim(q->FieldByName("CPT_CODE").AsString()));
      TLigneTableau l;
      // A missing date becomes 0, which falls before the exercise, so the line is totalled with
      // the older ones.
      l.Date = q->FieldByName("DATE_ECR").IsNull() ? 0 : q->FieldByName("DATE_ECR").AsDateTime();
      l.TTC = q->FieldByName("MTT_TTC").AsCurrency();
      l.Taux = k.Taux;
      l.TxProvNM1 = q->FieldByName("TX_PROV_NM1").AsCurrency();
      l.TxProv = q->FieldByName("TX_PROV").AsCurrency();
      groupes[k].push_back(l);
    }
  }
  // The third parties in the order of their accounts.
  std::vector<std::pair<std::string, int32_t>> tiers;
  for (const auto& [code, compte] : comptesTiers) tiers.emplace_back(compte, code);
  std::sort(tiers.begin(), tiers.end());

  std::vector<TLigneEcritureCreance> lignes;
  for (const auto& [compteTiers, tier] : tiers) {
    if (Attente) Attente->SetTexte("Traitement du compte " + compteTiers);
    bool premier = true;
    for (const auto& [k, rows] : groupes) {
      if (k.Tier != tier) continue;
      // Start of this group's lines in the common list, needed by the balance check at the end of
      // the loop.
      const size_t debutGroupe = lignes.size();
      const auto debit = [&lignes](const std::string& Compte, Currency M, const std::string& Lib) {
        lignes.push_back({Compte, Lib, M, Currency()});
      };
      const auto credit = [&lignes](const std::string& Compte, Currency M, const std::string& Lib) {
        lignes.push_back({Compte, Lib, Currency(), M});
      };
      const std::string client = CompteDuTiers(tier);
      const std::string libClient = LibelleCompte(client);
      // Without the transfer flag the receivable is still on the customer's own account, so that
      // account stands in for the doubtful one. The receivable's own accounts, when filled, take
      // precedence over the general parameters below.
      const std::string douteux = k.Vir416 ? p.CptDouteux : client;
      const std::string creance = k.Cpt.empty() ? douteux : k.Cpt;
      const std::string dotation = k.CptDotation.empty() ? p.CptDotation : k.CptDotation;
      const std::string reprise = k.CptReprise.empty() ? p.CptReprise : k.CptReprise;
      const std::string& tva = k.CptTva;
      // At most one of dot and rep is non-zero: closing 500 against opening 300 gives dot = 200,
      // closing 300 against opening 500 gives rep = 200, and equal provisions give neither.
      const Currency variation = k.ProvClot - k.ProvOuv;
      const Currency dot = variation > Currency() ? Arr(Abs(variation)) : Currency();
      const Currency rep = variation > Currency() ? Currency() : Arr(Abs(variation));
      const TTotaux t = TotauxGroupe(rows);
      // Payments of the exercise are deducted from the older receivable when they do not exceed
      // it. With D = 1200 and B = -240 at 20 %, H = 800, V = 160 and T = 960; with B = -1500 the D
      // amounts are kept unreduced.
      const bool net = t.B_HT <= Currency() && t.D_HT + t.B_HT >= Currency();
      const Currency H = net ? t.D_HT + t.B_HT : t.D_HT, V = net ? t.D_TVA + t.B_TVA : t.D_TVA, T = net ? t.D + t.B : t.D;
      const std::string R = TexteTaux(k.Taux);
      const Currency zero;

      if (k.Type == 0) {
        if (k.Vir416) {
          // Tested first because the next case would also accept A = 0 with a negative B, and
          // would reverse the full payment. With C = D = 1200 and B = -1500, T stays at 1200, so
          // 1200 goes back to the customer instead of 1500.
          if (!k.ExtrDout && k.Taux != zero && -t.B > t.A + t.C) {
            debit(client, Abs(T), "Reprise de " + creance);
            credit(creance, Abs(T), "Reprise sur régl. " + client);
          } else if ((t.A == zero && t.B < zero) || (t.A < zero && t.B == zero)) {
            credit(creance, Abs(t.A) + Abs(t.B), "Repr. / régl. " + R + "%" + client);
            debit(client, Abs(t.A) + Abs(t.B), "Rep. de " + creance + " " + R + "%");
          } else if (k.ExtrDout) {
            if (t.A + t.B + t.C > zero) {
              const Currency m = Abs(t.C) + Abs(t.A) + Abs(t.B);
              debit(client, m, "Rep. de " + creance + " " + R + "%");
              credit(creance, m, "Rep / régl. " + client + " " + R + "%");
            }
          } else {
            // A partial payment returns its own amount to the customer: A = 600, C = 0 and B =
            // -240 move 240.
            if (t.B != zero && Abs(t.B) < t.A + t.C) {
              debit(client, -t.B, "Reprise de " + creance);
              credit(creance, -t.B, "Reprise sur régl. " + client);
            }
            // C stays out of the amount transferred; as one of A and B is zero, their sum is the
            // other.
            if ((t.A == zero && t.B > zero) || (t.A > zero && t.B == zero)) {
              debit(creance, t.A + t.B, "Virement de " + client);
              credit(client, t.A + t.B, "Virement à " + creance);
            }
          }
        }
        // Provision lines go with the customer's first group only, and do not depend on the
        // transfer flag. Groups at two VAT rates can carry the same provision amounts, which would
        // otherwise be posted twice.
        if (premier) {
          if (dot != zero) {
            debit(dotation, dot, "Dot. prov. " + client);
            credit(p.CptProvision, dot, "Dot. prov. " + client);
          }
          if (rep != zero) {
            debit(p.CptProvision, rep, "Rep. prov. " + client);
            credit(reprise, rep, "Rep. prov. " + client);
          }
        }
      } else if (k.Type == 1 && k.TypeNM1 == 2) {
        if (t.D != zero) {
          const std::string lib = "Cré.Irr. " + libClient + " " + R + "%";
          // The loss is split into HT and VAT against the TTC credited to the doubtful account:
          // 1000 + 200 against 1200. With no VAT the HT equals the TTC, so dropping the VAT line
          // keeps the balance.
          debit(creance, t.D_HT, lib);
          if (t.D_TVA != zero) debit(tva, t.D_TVA, lib);
          credit(douteux, t.D, lib);
        }
        if (t.B > zero) {
          credit(douteux, t.B, "Nouv. créances irréc. sur N");
          const std::string lib = "Nv. irréc. N " + R + "%";
          if (t.B_HT < zero && t.B_TVA != zero) credit(tva, t.B_TVA, lib);
          if (t.B_HT > zero && t.B_TVA != zero) debit(tva, t.B_TVA, lib);
          debit(creance, Abs(t.B_HT), lib);
        }
      } else if (k.Type == 1 && k.TypeNM1 == 0) {
        // H + V = T whether or not payments were deducted, so these three lines balance in both
        // cases.
        if (t.D != zero) {
          const std::string lib = "Cré.Irr. " + R + "% " + libClient;
          debit(creance, H, lib);
          if (t.D_TVA != zero) debit(tva, V, lib);
          credit(douteux, T, lib);
        }
        // A positive B_HT rules out the deduction above, so this amount is not already inside T.
        if (t.B > zero) {
          credit(douteux, t.B, "Nv. irréc. N " + R + "%");
          const std::string lib = "Nv. irréc. N" + R + "%";
          if (t.B_HT < zero && t.B_TVA != zero) credit(tva, t.B_TVA, lib);
          if (t.B_HT > zero && t.B_TVA != zero) debit(tva, t.B_TVA, lib);
          debit(creance, Abs(t.B_HT), lib);
        }
        if (t.B < zero) {
          debit(douteux, Abs(t.B), "Rgmt. N " + R + "%");
          credit(douteux, Abs(t.B), "Rgmt. N" + R + "%");
        }
        if (t.A != zero) {
          const std::string lib = "Cré. irréc. N" + R + "%";
          debit(creance, Abs(t.A), lib);
          if (t.A_HT > zero && t.A_TVA != zero) credit(tva, t.A_TVA, lib);
          if (t.A_HT < zero && t.A_TVA != zero) debit(tva, t.A_TVA, lib);
          credit(douteux, Abs(t.A_HT), lib);
        }
        if (premier && rep > zero) {
          debit(p.CptProvision, rep, "Cré.Irr. " + libClient);
          credit(p.CptReprise, rep, "Cré.Irr. " + libClient);
        }
      }
      // Cleared after the first group whatever its type, even if that group wrote no line.
      premier = false;

      // A group whose lines do not balance stops the whole generation: nothing is stored.
      Currency totalDebit, totalCredit;
      // Checked group by group, so that a gap in one rate cannot be hidden by an opposite gap in
      // another and the message can name the account and rate.
      for (size_t i = debutGroupe; i < lignes.size(); ++i) {
        totalDebit += lignes[i].Debit;
        totalCredit += lignes[i].Credit;
      }
      if (totalDebit != totalCredit)
        throw EGestion(Format("Les lignes du compte %s au taux de %s%% ne sont pas équilibrées (débit %s, crédit %s) : aucune "
                              "écriture n'est générée.",
                              client, R, KELFormater::Nombre(totalDebit, ktcMonnetaire), KELFormater::Nombre(totalCredit, ktcMonnetaire)));
    }
  }
  return lignes;
}

// With GenAuto the entry is generated at once and its result returned. Otherwise the preview
// opens, SaisieAnaAuto is not used, and the caller receives a null pointer.
std::unique_ptr<TORIGenRetour> GenererEcritureCreances(const std::string& CompteDebut, const std::string& CompteFin, bool GenAuto,
                                                       bool SaisieAnaAuto) {
  std::vector<TLigneEcritureCreance> lignes;
  std::exception_ptr erreur;
  TAttente attente("AttenteGenEcr");
  attente.SetTitre("Génération des écritures du tiers...");
  attente.SetPosition(0);
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [&](TAttente* A) {
    try {
      // The table must be rebuilt before the next call reads it, or the lines would come from an
      // earlier range of accounts.
      GenererTableTmpCreance(CompteDebut, CompteFin);
      lignes = LignesEcritureCreances(A);
    } catch (...) {
      // The exception is kept until Executer has returned, then rethrown, so the generator below
      // never starts after a failure.
      erreur = std::current_exception();
    }
  };
  attente.Executer();
  if (erreur) std::rethrow_exception(erreur);
  int a, mois, jour;
  // The revision date gives the entry its year and month, and its day to every line.
  DecodeDate(DateRevision(), a, mois, jour);
  TGenererEcritureAssistant gen;
  gen.SetCodeORI(coCreancesDouteuses);
  gen.InitEcriture(a, mois, MonnaieDossier(), JournalRevision(), false, "ORI_RCDO");
  for (const TLigneEcritureCreance& l : lignes)
    gen.AjouterLigne(jour, "", l.Libelle, l.Debit, l.Credit, l.Compte, "", 0, "", "", -1);
  // The reference must stay identical to the one given to InitEcriture, or the search would look
  // for a different entry.
  gen.NumeroEcritureEuro = ChercherEcritureParReference("ORI_RCDO", true);
  gen.SetFctCode("RCDO");
  gen.SousTitre = "Liste des douteux";
  if (GenAuto) return gen.GenererSansPrevisualisation(SaisieAnaAuto);
  gen.Previsualiser();
  return nullptr;
}

}  // namespace kel
