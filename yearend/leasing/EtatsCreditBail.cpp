#include "yearend/leasing/EtatsCreditBail.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <cmath>
#include <map>
#include <memory>

#include "assets/engine/CalculImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/TableMemBalArc.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/leasing/OutilsCreditBail.h"

namespace kel {

namespace {

using creditbail::Arrondi;
using creditbail::BaseRevision;

std::string MontantEtat(Currency C) { return C == Currency() ? std::string() : KELFormater::Nombre(C, ktcMonnetaire); }
std::string DateEtat(TDateTime D) { return D > 0 ? KELFormater::Date(D) : std::string(); }

TEditionTableau EditionCreditBail(const std::string& Titre) {
  TEditionTableau e;
  e.Titre = Titre;
  e.EnTetes = {Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()), LibellePeriodeTraitement()};
  if (!DossierNonExprimeEnEuro()) e.EnTetes.push_back("Exprimé en " + LibelleMonnaie(MonnaieDossier()));
  e.Pied = RaisonSocialeCabinet();
  return e;
}

std::unique_ptr<TKELQuery> Contrats(const std::string& Colonnes, TTypeFinancement Type, const std::string& Debut,
                                    const std::string& Fin, bool Coches) {
  const KELValSQL& v = KELValSQLJet::Instance();
  return KELBdd::CreerRequete(BaseRevision, "SELECT " + Colonnes + " FROM CREDIT_BAIL WHERE CB_CODE >= " + v.Texte(Debut) +
                                                " AND CB_CODE <= " + v.Texte(Fin) + " AND CB_TYPE_FINANCEMENT = " +
                                                std::to_string(static_cast<int>(Type)) +
                                                (Coches ? " AND CB_COCHER = TRUE" : "") + " ORDER BY CB_CODE");
}

// The amount in the dossier's currency.
Currency EnDossier(const TCreditBail& C, Currency M) {
  return C.Cb_Monnaie == MonnaieDossier() ? M : ConvertirMontantMonnaie(MonnaieDossier(), M);
}

// The rows by type, nature and account code, rows of one key in the order they were made.
template <typename TLigne>
void TrierParTypeNatureCode(std::vector<TLigne>& Lignes) {
  std::vector<size_t> ordre(Lignes.size());
  for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  std::sort(ordre.begin(), ordre.end(), [&Lignes](size_t A, size_t B) {
    const TLigne &a = Lignes[A], &b = Lignes[B];
    const auto ka = std::tie(a.Type, a.Nature, a.Code), kb = std::tie(b.Type, b.Nature, b.Code);
    return ka != kb ? ka < kb : A < B;
  });
  std::vector<TLigne> triees;
  triees.reserve(Lignes.size());
  for (size_t i : ordre) triees.push_back(std::move(Lignes[i]));
  Lignes.swap(triees);
}

}  // namespace

void BornesCreditBail(TTypeFinancement Type, std::string& Debut, std::string& Fin) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevision, "SELECT Min(CB_CODE) as CBDebut, Max(CB_CODE) as CBFin FROM CREDIT_BAIL WHERE (CB_TYPE_FINANCEMENT = " +
                        std::to_string(static_cast<int>(Type)) + ")");
  Debut = q->Eof() || q->FieldByName("CBDebut").IsNull() ? std::string() : q->FieldByName("CBDebut").AsString();
  Fin = q->Eof() || q->FieldByName("CBFin").IsNull() ? std::string() : q->FieldByName("CBFin").AsString();
}

TEditionTableau ListeCreditBailEdition(TTypeFinancement Type, const std::string& Debut, const std::string& Fin,
                                       bool SelectionSeule) {
  TEditionTableau e = EditionCreditBail(Type == tfLocationFinanciere ? "Liste des locations financières"
                                                                     : "Liste des crédits-bails");
  for (const auto& [titre, largeur, montant] :
       std::initializer_list<std::tuple<const char*, double, bool>>{{"N° Contrat - Organisme", 40, false},
                                                                    {"Objet", 30, false},
                                                                    {"Compte", 18, false},
                                                                    {"Date Début", 16, false},
                                                                    {"Durée", 10, false},
                                                                    {"Date Fin", 16, false},
                                                                    {"Valeur d'origine", 20, true},
                                                                    {"Echéance H.T.", 18, true},
                                                                    {"Reste du", 20, true},
                                                                    {"Taux", 10, true}})
    e.Colonnes.push_back({titre, largeur, montant});
  e.Paysage = true;
  static const char* const lettres[] = {"M", "T", "S", "A"};
  std::array<Currency, 3> nouveau{}, total{};
  TCreditBail c;
  for (std::unique_ptr<TKELQuery> q = Contrats("CB_CODE", Type, Debut, Fin, SelectionSeule); !q->Eof(); q->Next()) {
    c.SetNumeroCreditBail(q->FieldByName("CB_CODE").AsString());
    c.Echeancier().ChargerTout();
    const int32_t periodicite = static_cast<int32_t>(c.Cb_Periodicite);
    const Currency valeur = EnDossier(c, Arrondi(c.Cb_Mt_Org + (c.Cb_Deux_Biens ? c.DeuxBiens.Cbbd_Mt_Org_2 : Currency())));
    const Currency echeance = EnDossier(c, c.DerniereEcheanceN().Cbe_Mt_Loyer);
    const Currency reste = EnDossier(c, c.RedevanceAPayerFinN());
    const Currency taux = Currency::DepuisDouble(std::round(c.CalculerTauxAnnuel() * 100 * 100) / 100);
    const std::array<Currency, 3> montants{valeur, echeance, reste};
    for (size_t i = 0; i < 3; ++i) {
      total[i] = Arrondi(total[i] + montants[i]);
      if (c.Cb_Date_Org >= DebutExercice()) nouveau[i] = Arrondi(nouveau[i] + montants[i]);
    }
    const TDateTime fin =
        c.Cb_Date_Org > 0 ? DatePlusNMois(c.Cb_Duree * NbMoisParPeriodicite(periodicite), c.Cb_Date_Org) : 0;
    e.Lignes.push_back({c.Cb_Code + " - " + c.Cb_Org, c.Cb_Objet, c.Cpt_Code, DateEtat(c.Cb_Date_Org),
                        Format("%d %s", c.Cb_Duree, lettres[periodicite]), DateEtat(fin), MontantEtat(valeur),
                        MontantEtat(echeance), MontantEtat(reste), MontantEtat(taux)});
  }
  if (!e.Lignes.empty()) {
    e.Lignes.push_back({"Nouveau dans l'exercice", "", "", "", "", "", MontantEtat(nouveau[0]), MontantEtat(nouveau[1]),
                        MontantEtat(nouveau[2]), ""});
    e.Totaux = {"Total", "", "", "", "", "", MontantEtat(total[0]), MontantEtat(total[1]), MontantEtat(total[2]), ""};
  }
  return e;
}

TEditionTableau RedevancesAPayerCreditBail(TTypeFinancement Type, const std::string& Debut, const std::string& Fin) {
  TEditionTableau e = EditionCreditBail(Type == tfLocationFinanciere ? "Locations financières - Redevances à payer"
                                                                     : "Crédits-bails - Redevances à payer");
  for (const auto& [titre, largeur, montant] :
       std::initializer_list<std::tuple<const char*, double, bool>>{{"", 5, false},
                                                                    {"N° Contrat - Organisme - Objet", 48, false},
                                                                    {"Exercice Début", 20, true},
                                                                    {"Souscription Exercice", 20, true},
                                                                    {"Payées Exercice", 20, true},
                                                                    {"Exercice Fin", 20, true},
                                                                    {"1 an au plus", 20, true},
                                                                    {"+ 1 à 5 ans au plus", 20, true},
                                                                    {"+ 5 ans", 20, true},
                                                                    {"Rachat Date", 16, false},
                                                                    {"Rachat Valeur", 20, true}})
    e.Colonnes.push_back({titre, largeur, montant});
  e.Paysage = true;
  std::array<Currency, 8> total{}, selection{};
  TCreditBail c;
  for (std::unique_ptr<TKELQuery> q = Contrats("CB_CODE, CB_COCHER", Type, Debut, Fin, false); !q->Eof(); q->Next()) {
    c.SetNumeroCreditBail(q->FieldByName("CB_CODE").AsString());
    c.Echeancier().ChargerTout();
    // A schedule of more than its head line, its first rent not after the exercise.
    if (c.Echeancier().NbEcheance() <= 1 || c.Echeancier().LireEchance(1).Millesime > 0) continue;
    const bool coche = q->FieldByName("CB_COCHER").AsBoolean();
    Currency un, unACinq, plusDeCinq;
    un = c.RedevanceAPayer1AnAuPlus();
    unACinq = c.RedevanceAPayer1A5AnsAuPlus();
    plusDeCinq = c.RedevanceAPayerPlusDe5Ans();
    const std::array<Currency, 8> m{EnDossier(c, c.RedevanceAPayerDebutN()), EnDossier(c, c.SouscriptionN()),
                                    EnDossier(c, c.RedevancePayerDansN()),   EnDossier(c, c.RedevanceAPayerFinN()),
                                    EnDossier(c, un),                        EnDossier(c, unACinq),
                                    EnDossier(c, plusDeCinq),                EnDossier(c, c.TotalRachat())};
    std::vector<std::string> l{coche ? "X" : "", c.Cb_Code + " - " + c.Cb_Org + " - " + c.Cb_Objet};
    for (size_t i = 0; i < 7; ++i) l.push_back(MontantEtat(m[i]));
    l.push_back(DateEtat(c.Cb_Date_Rachat));
    l.push_back(MontantEtat(m[7]));
    e.Lignes.push_back(std::move(l));
    for (size_t i = 0; i < 8; ++i) {
      total[i] = Arrondi(total[i] + m[i]);
      if (coche) selection[i] = Arrondi(selection[i] + m[i]);
    }
  }
  if (!e.Lignes.empty()) {
    std::vector<std::string> ligne{"", "Total Sélectionné"};
    for (size_t i = 0; i < 7; ++i) ligne.push_back(MontantEtat(selection[i]));
    ligne.push_back("");
    ligne.push_back(MontantEtat(selection[7]));
    e.Lignes.push_back(ligne);
    e.Totaux = {"", "Total"};
    for (size_t i = 0; i < 7; ++i) e.Totaux.push_back(MontantEtat(total[i]));
    e.Totaux.push_back("");
    e.Totaux.push_back(MontantEtat(total[7]));
  }
  return e;
}

TEditionTableau ChargesConstateesCreditBail(TTypeFinancement Type, const std::string& Debut, const std::string& Fin) {
  TEditionTableau e = EditionCreditBail(Type == tfLocationFinanciere ? "Locations financières" : "Crédits-bails");
  e.EnTetes.insert(e.EnTetes.begin(), "Charges constatées d'avance et charges à payer");
  e.EnTetes[1] = Format("%s -%s", RepertoireDossierEnCours(), NomDossier());
  for (const auto& [titre, largeur, montant] :
       std::initializer_list<std::tuple<const char*, double, bool>>{{"N° Contrat - Organisme - Objet", 70, false},
                                                                    {"Compte", 22, false},
                                                                    {"Der. Ech", 22, true},
                                                                    {"Prorata", 18, false},
                                                                    {"Montant", 22, true}})
    e.Colonnes.push_back({titre, largeur, montant});
  struct TLigneCharge {
    int32_t Type = 0, Nature = 0;
    std::string Code, Libelle, Compte, Prorata;
    Currency Echeance, Montant;
  };
  std::vector<TLigneCharge> lignes;
  TCreditBail c;
  const TDateTime revision = DateRevision();
  for (std::unique_ptr<TKELQuery> q = Contrats("CB_CODE", Type, Debut, Fin, false); !q->Eof(); q->Next()) {
    c.SetNumeroCreditBail(q->FieldByName("CB_CODE").AsString());
    c.Echeancier().ChargerTout();
    TListeEcheance echeances;
    c.ChercherEcheanceEcritureFinAnnee(echeances);
    if (echeances.Count() == 0) echeances.Ajouter(c.PremiereEcheanceNP1());
    const std::string libelle = c.Cb_Code + " - " + c.Cb_Org + " - " + c.Cb_Objet;
    for (int32_t i = 0; i < echeances.Count(); ++i) {
      const TLigneEcheance l = echeances.Lire(i);
      const int32_t position = PositionDateEcheance(l.Cbe_Per_Deb, l.Cbe_Per_Fin, l.Cbe_Date, revision);
      // Only an instalment that straddles the revision date has a part at it.
      if (position != 0 && position != 1) continue;
      const TProrata prorata = CalculerProrataRevision(position, l.Cbe_Per_Deb, l.Cbe_Per_Fin);
      if (prorata.Dividende == Currency()) continue;
      const std::string texte = LibelleProrata(prorata);
      const auto ajouter = [&](int32_t Nature, const std::string& Compte, Currency Plein) {
        const Currency part = EnDossier(c, AppliquerProrata(prorata, Plein));
        if (Nature != 0 && part == Currency()) return;
        lignes.push_back({position, Nature, c.Cb_Code, libelle, Compte, texte, EnDossier(c, Plein), part});
      };
      ajouter(0, c.Cpt_Code, l.Cbe_Mt_Loyer);
      ajouter(1, c.CompteAssur(), l.Cbe_Mt_Assur);
      if (l.Cbe_Mt_Elem > Currency())
        for (int32_t k = 0; k < c.ListeAutreElement.Count(); ++k) {
          const TLigneAutreElement el = c.ListeAutreElement.Lire(k);
          const Currency montant = l.Cbe_Numero == 1 ? el.Cbae_Mt_1 : l.Cbe_Numero > 1 ? el.Cbae_Mt_2 : Currency();
          ajouter(2, el.Cpt_Code, montant);
        }
    }
  }
  TrierParTypeNatureCode(lignes);
  static const char* const natures[] = {"Loyer", "Assurance", "Autres"};
  for (size_t i = 0; i < lignes.size();) {
    const int32_t type = lignes[i].Type;
    e.GroupesLignes.push_back({{type == 1 ? "Charges à payer" : "Charges constatées d'avance"}, e.Lignes.size()});
    Currency total;
    while (i < lignes.size() && lignes[i].Type == type) {
      const int32_t nature = lignes[i].Nature;
      e.Lignes.push_back({natures[nature], "", "", "", ""});
      Currency sousTotal;
      for (; i < lignes.size() && lignes[i].Type == type && lignes[i].Nature == nature; ++i) {
        const TLigneCharge& l = lignes[i];
        e.Lignes.push_back({l.Libelle, l.Compte, MontantEtat(l.Echeance), l.Prorata, MontantEtat(l.Montant)});
        sousTotal = Arrondi(sousTotal + l.Montant);
      }
      e.Lignes.push_back({"Sous Total", "", "", "", MontantEtat(sousTotal)});
      total = Arrondi(total + sousTotal);
    }
    e.Lignes.push_back({"Total", "", "", "", MontantEtat(total)});
  }
  return e;
}

TEditionTableau JustificationChargesCreditBail(TTypeFinancement Type, const std::string& Debut, const std::string& Fin) {
  TEditionTableau e = EditionCreditBail(Type == tfLocationFinanciere ? "Locations financières" : "Crédits-bails");
  e.EnTetes.insert(e.EnTetes.begin(), "Justification des comptes de Charges");
  for (const auto& [titre, largeur, montant] :
       std::initializer_list<std::tuple<const char*, double, bool>>{{"N° Contrat - Organisme", 45, false},
                                                                    {"Objet", 35, false},
                                                                    {"Compte", 20, false},
                                                                    {"Echu dans l'exercice", 22, true},
                                                                    {"Constaté d'avance Début", 22, true},
                                                                    {"Constaté d'avance Fin", 22, true},
                                                                    {"Charge de l'exercice", 22, true}})
    e.Colonnes.push_back({titre, largeur, montant});
  e.Paysage = true;
  struct TLigneJustif {
    int32_t Type = 0, Nature = 0;
    std::string Code, Organisme, Objet, Compte;
    Currency Echu, Debut, Fin, Charge;
  };
  std::vector<TLigneJustif> lignes;
  const TDateTime s0 = DebutExercice() - 1, s1 = DateRevision();
  TCreditBail c;
  for (std::unique_ptr<TKELQuery> q = Contrats("CB_CODE", Type, Debut, Fin, false); !q->Eof(); q->Next()) {
    c.SetNumeroCreditBail(q->FieldByName("CB_CODE").AsString());
    c.Echeancier().ChargerTout();
    const bool convertir = c.Cb_Monnaie != MonnaieDossier();
    const auto dossier = [&](Currency M) { return convertir ? ConvertirMontantMonnaie(MonnaieDossier(), M) : M; };
    TListeEcheance debut, fin;
    const int32_t a = c.ChercherEcheanceCharge(debut, false), b = c.ChercherEcheanceCharge(fin, true);
    // The instalments' parts at a date, each prorated for its own position there.
    struct TParts {
      Currency Loyer, Assurance;
      std::vector<std::pair<TLigneEcheance, TProrata>> Lignes;
    };
    const auto parts = [](const TListeEcheance& L, TDateTime Reference) {
      TParts p;
      for (int32_t i = 0; i < L.Count(); ++i) {
        const TLigneEcheance l = L.Lire(i);
        const int32_t position = PositionDateEcheance(l.Cbe_Per_Deb, l.Cbe_Per_Fin, l.Cbe_Date, Reference);
        if (position != 0 && position != 1) continue;
        const TProrata prorata = CalculerProrata(position, l.Cbe_Per_Deb, l.Cbe_Per_Fin, Reference);
        const TLigneEcheance r = TCreditBail::ProratiserLigneEcheance(l, prorata);
        p.Loyer = Arrondi(p.Loyer + r.Cbe_Mt_Loyer);
        p.Assurance = Arrondi(p.Assurance + r.Cbe_Mt_Assur);
        p.Lignes.emplace_back(l, prorata);
      }
      return p;
    };
    const TParts d = parts(debut, s0), f = parts(fin, s1);
    const TLigneEcheance echu = c.EchuDansExerciceN();
    // The rows of one amount by the kinds at both ends; the charge by its kind.
    const auto ecrire = [&](int32_t Nature, const std::string& Compte, Currency E, Currency D, Currency F, bool Element) {
      E = dossier(E);
      D = dossier(D);
      F = dossier(F);
      const auto ligne = [&](int32_t Kind, Currency De, Currency Fi) {
        Currency charge;
        switch (Kind) {
          // Prepaid at the start (charged now) or accrued there (charged before); accrued at the end (charged
          // now) or prepaid there (charged after).
          case 5: charge = Arrondi(E + (a == 0 ? De : Currency() - De) + (b == 1 ? Fi : Currency() - Fi)); break;
          case 0: charge = Arrondi(E + De - Fi); break;
          default: charge = Arrondi(Fi + E - De); break;
        }
        lignes.push_back({Kind, Nature, c.Cb_Code, c.Cb_Org, c.Cb_Objet, Compte, E, De, Fi, charge});
      };
      if (a == b) {
        ligne(a, D, F);
      } else if (a == 2 || b == 2) {
        if (a != 2 && (!Element || E != Currency() || D != Currency())) ligne(a, D, Currency());
        if (b != 2 && (!Element || E != Currency() || F != Currency())) ligne(b, Currency(), F);
        // Neither kind at one end: what fell due counts once, with the kind of the other end.
      } else {
        ligne(5, D, F);
      }
    };
    if (echu.Cbe_Mt_Loyer != Currency() || d.Loyer != Currency() || f.Loyer != Currency())
      ecrire(0, c.Cpt_Code, echu.Cbe_Mt_Loyer, d.Loyer, f.Loyer, false);
    if (echu.Cbe_Mt_Assur != Currency() || d.Assurance != Currency() || f.Assurance != Currency())
      ecrire(1, c.CompteAssur(), echu.Cbe_Mt_Assur, d.Assurance, f.Assurance, false);
    if (echu.Cbe_Mt_Elem > Currency())
      for (int32_t k = 0; k < c.ListeAutreElement.Count(); ++k) {
        const TLigneAutreElement el = c.ListeAutreElement.Lire(k);
        if (el.Cbae_Mt_1 <= Currency() && el.Cbae_Mt_2 <= Currency()) continue;
        const auto partElement = [&el](const TParts& P, int32_t Kind) {
          Currency total;
          if (Kind == 2) return total;
          for (const auto& [l, prorata] : P.Lignes) {
            const Currency m = l.Cbe_Numero == 1 ? el.Cbae_Mt_1 : l.Cbe_Numero > 1 ? el.Cbae_Mt_2 : Currency();
            total = Arrondi(total + AppliquerProrata(prorata, m));
          }
          return total;
        };
        const Currency ee = c.AutreElemEchuDansExerciceN(el), dd = partElement(d, a), ff = partElement(f, b);
        if (ee == Currency() && dd == Currency() && ff == Currency()) continue;
        ecrire(2, el.Cpt_Code, ee, dd, ff, true);
      }
  }
  TrierParTypeNatureCode(lignes);
  static const char* const natures[] = {"Loyer", "Assurance", "Autres"};
  const auto titre = [](int32_t Kind) {
    return Kind == 5 ? "Charges constatées d'avance et à payer"
           : Kind == 1 ? "Charges à payer"
           : Kind == 2 ? "Charges ni constatées d'avance, ni à payer"
                       : "Charges constatées d'avance";
  };
  const auto sommes = [](const std::string& Libelle, const std::array<Currency, 4>& S) {
    return std::vector<std::string>{Libelle, "", "", MontantEtat(S[0]), MontantEtat(S[1]), MontantEtat(S[2]), MontantEtat(S[3])};
  };
  for (size_t i = 0; i < lignes.size();) {
    const int32_t type = lignes[i].Type;
    e.GroupesLignes.push_back({{titre(type)}, e.Lignes.size()});
    std::array<Currency, 4> total{};
    while (i < lignes.size() && lignes[i].Type == type) {
      const int32_t nature = lignes[i].Nature;
      e.Lignes.push_back({natures[nature], "", "", "", "", "", ""});
      std::array<Currency, 4> sous{};
      for (; i < lignes.size() && lignes[i].Type == type && lignes[i].Nature == nature; ++i) {
        const TLigneJustif& l = lignes[i];
        e.Lignes.push_back({l.Code + " - " + l.Organisme, l.Objet, l.Compte, MontantEtat(l.Echu), MontantEtat(l.Debut),
                            MontantEtat(l.Fin), MontantEtat(l.Charge)});
        const std::array<Currency, 4> m{l.Echu, l.Debut, l.Fin, l.Charge};
        for (size_t k = 0; k < 4; ++k) sous[k] = Arrondi(sous[k] + m[k]);
      }
      e.Lignes.push_back(sommes("Sous Total", sous));
      for (size_t k = 0; k < 4; ++k) total[k] = Arrondi(total[k] + sous[k]);
    }
    e.Lignes.push_back(sommes("Total", total));
  }
  return e;
}

TEditionTableau ComparaisonLoyersCreditBail(TTypeFinancement Type, const std::string& Debut, const std::string& Fin) {
  TEditionTableau e = EditionCreditBail(Type == tfLocationFinanciere ? "Locations financières" : "Crédits-bail");
  e.EnTetes.insert(e.EnTetes.begin(), "Comparaison loyers / retraitements financiers");
  for (const auto& [titre, largeur, montant] :
       std::initializer_list<std::tuple<const char*, double, bool>>{{"Exercice Du", 45, false},
                                                                    {"Exercice Au", 25, false},
                                                                    {"Loyers", 28, true},
                                                                    {"Intérêts Financiers", 28, true},
                                                                    {"Amortissements Immobilisations", 28, true},
                                                                    {"Ecart", 28, true}})
    e.Colonnes.push_back({titre, largeur, montant});
  const char dossier = MonnaieDossier();
  TPositionDate positions(false);
  TCreditBail c;
  for (std::unique_ptr<TKELQuery> q = Contrats("CB_CODE", Type, Debut, Fin, true); !q->Eof(); q->Next()) {
    c.SetNumeroCreditBail(q->FieldByName("CB_CODE").AsString());
    c.Echeancier().ChargerTout();
    const bool convertir = c.Cb_Monnaie != dossier;
    const auto enDossier = [&](Currency M) { return convertir ? ConvertirMontantMonnaie(dossier, M) : M; };
    const double r = c.CalculerTauxAnnuel() * 100;
    const Currency valeur = enDossier(Arrondi(c.Cb_Mt_Org + (c.Cb_Deux_Biens ? c.DeuxBiens.Cbbd_Mt_Org_2 : Currency())));
    // Per exercise: rents, interest, depreciation.
    std::map<int32_t, std::array<Currency, 3>> exercices;
    Currency capital = valeur;
    const int32_t n = c.Echeancier().NbEcheance();
    const int32_t parAn = NbPeriodesAn(static_cast<int32_t>(c.Cb_Periodicite));
    const Currency tauxPeriode = Currency::DepuisDouble(std::round(r / std::max(parAn, 1) * 10000) / 10000);
    for (int32_t k = 1; k < n; ++k) {
      const TLigneEcheance l = c.ChercherEcheance(k);
      const Currency loyer = enDossier(l.Cbe_Mt_Loyer);
      Currency interet;
      if (l.Cbe_Numero == 1) {
        capital = Arrondi(capital - loyer);
      } else if (k == n - 1) {
        interet = Arrondi(loyer - capital);
        capital = Currency();
      } else {
        interet = CalculerPourcentage(capital, tauxPeriode);
        capital = Arrondi(capital - Arrondi(loyer - interet));
      }
      std::array<Currency, 3>& x = exercices[positions.ChercherMillesime(l.Cbe_Date)];
      x[0] = Arrondi(x[0] + loyer);
      x[1] = Arrondi(x[1] + interet);
    }
    for (const std::string& immo : {c.NumImmoPremierBien(), c.NumImmoDeuxiemeBien()}) {
      if (Trim(immo).empty()) continue;
      TListeMontants dotations;
      TDateTime debut = 0;
      DotationsImmobilisation(immo, dotations, debut, 1, true, FinExercice());
      const int32_t premier = positions.ChercherMillesime(debut);
      for (int32_t i = 0; i < dotations.Count(); ++i) {
        std::array<Currency, 3>& x = exercices[premier + i];
        x[2] = Arrondi(x[2] + dotations.LMontants(i));
      }
    }
    std::string monnaie = LibelleMonnaie(c.Cb_Monnaie);
    if (!monnaie.empty() && monnaie[0] >= 'a' && monnaie[0] <= 'z') monnaie[0] = static_cast<char>(monnaie[0] - 'a' + 'A');
    e.GroupesLignes.push_back({{"Numéro du contrat " + c.Cb_Code}, e.Lignes.size()});
    for (const std::string& info :
         {"Objet " + c.Cb_Objet, "Organisme " + c.Cb_Org, "Compte n°" + c.Cpt_Code + " " + LibelleCompte(c.Cpt_Code),
          "Monnaie d'origine " + monnaie + (convertir ? " *" : ""), "Date d'origine " + DateEtat(c.Cb_Date_Org),
          "Valeur d'origine " + MontantEtat(valeur), "Taux Annuel " + Format("%.4f", r) + "%"})
      e.Lignes.push_back({info, "", "", "", "", ""});
    std::array<Currency, 4> total{};
    for (const auto& [millesime, x] : exercices) {
      const TPeriode p = positions.DateMillesime(millesime);
      const Currency ecart = Arrondi(x[0] - x[1] - x[2]);
      e.Lignes.push_back({DateEtat(p.Deb), DateEtat(p.Fin), MontantEtat(x[0]), MontantEtat(x[1]), MontantEtat(x[2]),
                          MontantEtat(ecart)});
      const std::array<Currency, 4> m{x[0], x[1], x[2], ecart};
      for (size_t i = 0; i < 4; ++i) total[i] = Arrondi(total[i] + m[i]);
    }
    e.Lignes.push_back({"Total", "", MontantEtat(total[0]), MontantEtat(total[1]), MontantEtat(total[2]), MontantEtat(total[3])});
    if (convertir)
      e.Lignes.push_back({Format("* Attention, la conversion de cette édition en %s peut entraîner des écarts.",
                                 LibelleMonnaie(dossier)),
                          "", "", "", "", ""});
  }
  return e;
}

namespace {

std::string TitreSousTotal(TSousTotal SousTotal, int32_t Cle) {
  if (SousTotal == tstAnneeCivile) return Format("Total année %d", Cle);
  if (Cle == 0) return "Total exercice N";
  return Cle > 0 ? Format("Total exercice N+%d", Cle) : Format("Total exercice N%d", Cle);
}

// The contract's heading lines of the two rent prints.
void EnTeteContrat(TEditionTableau& E, const TCreditBail& C, size_t Colonnes, const std::vector<std::string>& Infos) {
  E.GroupesLignes.push_back({{"Numéro du contrat " + C.Cb_Code}, E.Lignes.size()});
  for (const std::string& i : Infos) {
    std::vector<std::string> l(Colonnes);
    l[0] = i;
    E.Lignes.push_back(std::move(l));
  }
}

}  // namespace

TEditionTableau AmortissementFinancierCreditBail(TTypeFinancement Type, const std::string& Debut, const std::string& Fin,
                                                 char Monnaie, TSousTotal SousTotal) {
  TEditionTableau e = EditionCreditBail(Type == tfLocationFinanciere
                                            ? "Tableau d'amortissements financiers des locations financières"
                                            : "Tableau d'amortissements financiers des crédits-bails");
  if (!DossierNonExprimeEnEuro()) e.EnTetes.back() = "Exprimé en " + LibelleMonnaie(Monnaie);
  for (const auto& [titre, largeur, montant] :
       std::initializer_list<std::tuple<const char*, double, bool>>{{"Date", 40, false},
                                                                    {"N°", 12, false},
                                                                    {"Loyer", 28, true},
                                                                    {"Intérêts", 28, true},
                                                                    {"Amortissement financier", 30, true},
                                                                    {"En cours financier", 30, true}})
    e.Colonnes.push_back({titre, largeur, montant});
  TPositionDate positions(false);
  TCreditBail c;
  for (std::unique_ptr<TKELQuery> q = Contrats("CB_CODE", Type, Debut, Fin, true); !q->Eof(); q->Next()) {
    c.SetNumeroCreditBail(q->FieldByName("CB_CODE").AsString());
    c.Echeancier().ChargerTout();
    const bool convertir = c.Cb_Monnaie != Monnaie;
    const auto enMonnaie = [&](Currency M) { return convertir ? ConvertirMontantMonnaie(Monnaie, M) : M; };
    const double r = c.CalculerTauxAnnuel() * 100;
    Currency encours = enMonnaie(Arrondi(c.Cb_Mt_Org + c.DeuxBiens.Cbbd_Mt_Org_2));
    const int32_t parAn = std::max(NbPeriodesAn(static_cast<int32_t>(c.Cb_Periodicite)), 1);
    const Currency p = Currency::DepuisDouble(std::round(r / parAn * 10000) / 10000);
    std::string monnaie = LibelleMonnaie(c.Cb_Monnaie);
    EnTeteContrat(e, c, 6,
                  {"Objet " + c.Cb_Objet, "Organisme " + c.Cb_Org, "Compte n°" + c.Cpt_Code + " " + LibelleCompte(c.Cpt_Code),
                   "Taux Annuel " + Format("%.4f", r) + "%", "Valeur d'origine " + MontantEtat(encours),
                   "Date d'origine " + DateEtat(c.Cb_Date_Org),
                   "Monnaie d'origine " + monnaie + (c.Cb_Monnaie != MonnaieDossier() ? " *" : "")});
    std::array<Currency, 3> annee{}, total{};
    int32_t cle = 0;
    bool premiere = true;
    const auto fermer = [&] {
      e.Lignes.push_back({TitreSousTotal(SousTotal, cle), "", MontantEtat(annee[0]), MontantEtat(annee[1]),
                          MontantEtat(annee[2]), ""});
      annee = {};
    };
    for (int32_t i = 0; i < c.Echeancier().NbEcheance(); ++i) {
      const TLigneEcheance l = c.Echeancier().LireEchance(i);
      if (l.Cbe_Numero <= 0) continue;
      int a = 0, m = 0, j = 0;
      DecodeDate(l.Cbe_Date, a, m, j);
      const int32_t cleLigne = SousTotal == tstAnneeCivile ? a : positions.ChercherMillesime(l.Cbe_Date);
      if (!premiere && cleLigne != cle) fermer();
      cle = cleLigne;
      premiere = false;
      const Currency loyer = enMonnaie(l.Cbe_Mt_Loyer);
      Currency interet, amortissement;
      if (l.Cbe_Numero == 1) {
        amortissement = loyer;
        encours = Arrondi(encours - loyer);
      } else if (l.Cbe_Numero == c.Cb_Duree) {
        interet = Arrondi(loyer - encours);
        amortissement = encours;
        encours = Currency();
      } else {
        interet = CalculerPourcentage(encours, p);
        amortissement = Arrondi(loyer - interet);
        encours = Arrondi(encours - amortissement);
      }
      e.Lignes.push_back({DateEtat(l.Cbe_Date), std::to_string(l.Cbe_Numero), MontantEtat(loyer), MontantEtat(interet),
                          MontantEtat(amortissement), MontantEtat(encours)});
      const std::array<Currency, 3> x{loyer, interet, amortissement};
      for (size_t k = 0; k < 3; ++k) {
        annee[k] = Arrondi(annee[k] + x[k]);
        total[k] = Arrondi(total[k] + x[k]);
      }
    }
    if (!premiere) fermer();
    e.Lignes.push_back({"Total", "", MontantEtat(total[0]), MontantEtat(total[1]), MontantEtat(total[2]), ""});
    if (c.Cb_Monnaie != MonnaieDossier())
      e.Lignes.push_back({Format("* Attention, la conversion de cette édition en %s peut entraîner des écarts.",
                                 LibelleMonnaie(MonnaieDossier())),
                          "", "", "", "", ""});
  }
  return e;
}

TEditionTableau EcheancierCreditBailEdition(TTypeFinancement Type, const std::string& Debut, const std::string& Fin,
                                            char Monnaie, TSousTotal SousTotal) {
  TEditionTableau e = EditionCreditBail(Type == tfLocationFinanciere ? "Locations financières - Echéancier"
                                                                     : "Crédits-bails - Echéancier");
  if (!DossierNonExprimeEnEuro()) e.EnTetes.back() = "Exprimé en " + LibelleMonnaie(Monnaie);
  for (const auto& [titre, largeur, montant] :
       std::initializer_list<std::tuple<const char*, double, bool>>{{"Date Echéance", 34, false},
                                                                    {"N° ", 10, false},
                                                                    {"Loyer", 20, true},
                                                                    {"TVA Loyer", 18, true},
                                                                    {"Assurance", 18, true},
                                                                    {"Autre élém.", 18, true},
                                                                    {"TVA élém.", 18, true},
                                                                    {"Total TVA", 18, true},
                                                                    {"Total ligne", 20, true}})
    e.Colonnes.push_back({titre, largeur, montant});
  e.Paysage = true;
  TPositionDate positions(false);
  TCreditBail c;
  for (std::unique_ptr<TKELQuery> q = Contrats("CB_CODE", Type, Debut, Fin, false); !q->Eof(); q->Next()) {
    c.SetNumeroCreditBail(q->FieldByName("CB_CODE").AsString());
    c.Echeancier().ChargerTout();
    const bool convertir = c.Cb_Monnaie != Monnaie;
    const auto enMonnaie = [&](Currency M) { return convertir ? ConvertirMontantMonnaie(Monnaie, M) : M; };
    std::vector<std::string> infos{"Objet " + c.Cb_Objet, "Organisme " + c.Cb_Org,
                                   "Compte n°" + c.Cpt_Code + " " + LibelleCompte(c.Cpt_Code)};
    if (convertir) infos.push_back("Monnaie d'origine en " + LibelleMonnaie(c.Cb_Monnaie) + " *");
    EnTeteContrat(e, c, 9, infos);
    std::array<Currency, 7> annee{}, total{};
    int32_t cle = 0;
    bool premiere = true;
    const auto fermer = [&] {
      std::vector<std::string> l{TitreSousTotal(SousTotal, cle), ""};
      for (Currency m : annee) l.push_back(MontantEtat(m));
      e.Lignes.push_back(std::move(l));
      annee = {};
    };
    for (int32_t i = 0; i < c.Echeancier().NbEcheance(); ++i) {
      const TLigneEcheance l = c.Echeancier().LireEchance(i);
      if (l.Cbe_Numero <= 0) continue;
      int a = 0, m = 0, j = 0;
      DecodeDate(l.Cbe_Date, a, m, j);
      const int32_t cleLigne = SousTotal == tstAnneeCivile ? a : positions.ChercherMillesime(l.Cbe_Date);
      if (!premiere && cleLigne != cle) fermer();
      cle = cleLigne;
      premiere = false;
      std::array<Currency, 7> x{enMonnaie(l.Cbe_Mt_Loyer), enMonnaie(l.Cbe_Mt_TVA_Loyer), enMonnaie(l.Cbe_Mt_Assur),
                                enMonnaie(l.Cbe_Mt_Elem), enMonnaie(l.Cbe_Mt_TVA_Elem)};
      x[5] = Arrondi(x[1] + x[4]);
      x[6] = Arrondi(x[0] + x[1] + x[2] + x[3] + x[4]);
      std::vector<std::string> ligne{DateEtat(l.Cbe_Date), std::to_string(l.Cbe_Numero)};
      for (size_t k = 0; k < 7; ++k) {
        ligne.push_back(MontantEtat(x[k]));
        annee[k] = Arrondi(annee[k] + x[k]);
        total[k] = Arrondi(total[k] + x[k]);
      }
      e.Lignes.push_back(std::move(ligne));
    }
    if (!premiere) fermer();
    std::vector<std::string> t{"Total", ""};
    for (Currency m : total) t.push_back(MontantEtat(m));
    e.Lignes.push_back(std::move(t));
    if (convertir)
      e.Lignes.push_back({Format("* Attention, la conversion de cette édition en %s peut entraîner des écarts.",
                                 LibelleMonnaie(Monnaie)),
                          "", "", "", "", "", "", "", ""});
  }
  return e;
}

TEditionTableau CaracteristiquesCreditBail(TTypeFinancement Type, const std::string& Debut, const std::string& Fin) {
  TEditionTableau e = EditionCreditBail(Type == tfLocationFinanciere ? "Caractéristiques d'une location financière"
                                                                     : "Caractéristiques d'un crédit-bail");
  e.EnTetes[0] = Format("%s - %s", RepertoireDossierEnCours(), NomDossier());
  // The currency line is the contract's: in each group.
  if (!DossierNonExprimeEnEuro()) e.EnTetes.pop_back();
  for (const auto& [titre, largeur, montant] : std::initializer_list<std::tuple<const char*, double, bool>>{
           {"", 60, false}, {"", 45, false}, {"", 40, false}, {"", 40, false}})
    e.Colonnes.push_back({titre, largeur, montant});
  const auto oui = [](bool B) { return std::string(B ? "OUI" : "NON"); };
  TCreditBail c;
  for (std::unique_ptr<TKELQuery> q = Contrats("CB_CODE", Type, Debut, Fin, false); !q->Eof(); q->Next()) {
    c.SetNumeroCreditBail(q->FieldByName("CB_CODE").AsString());
    c.Echeancier().ChargerTout();
    e.GroupesLignes.push_back(
        {{DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(c.Cb_Monnaie)}, e.Lignes.size()});
    const auto ligne = [&e](std::string A, std::string B = "", std::string C = "", std::string D = "") {
      e.Lignes.push_back({std::move(A), std::move(B), std::move(C), std::move(D)});
    };
    const int32_t periodicite = static_cast<int32_t>(c.Cb_Periodicite);
    ligne(" Identification");
    ligne("Numéro du contrat ", c.Cb_Code);
    ligne("Objet ", c.Cb_Objet);
    ligne("Organisme ", c.Cb_Org);
    ligne("Compte comptable ", c.Cpt_Code + " " + LibelleCompte(c.Cpt_Code));
    ligne(" Caractéristiques");
    ligne("Date d'origine ", DateEtat(c.Cb_Date_Org), "Date de rachat ", DateEtat(c.Cb_Date_Rachat));
    ligne("Périodicité ", LibellePeriodicite(periodicite), LibelleDureePeriodicite(periodicite), std::to_string(c.Cb_Duree));
    ligne("Jour échéance ", std::to_string(c.Cb_Jour_Ech));
    ligne("TVA récupérable ", oui(c.Cb_Tva_Recup), "Taux TVA ", MontantEtat(c.Cb_Tx_TVA));
    ligne("Voiture de tourisme", oui(c.Cb_Voit_Tour), "Deux biens distincts ", oui(c.Cb_Deux_Biens));
    ligne("Sûreté réelle ", oui(c.Cb_Surete));
    ligne(" Valeurs", "Libellé", "Valeur d'origine", "Valeur de rachat");
    ligne("1er bien", c.DeuxBiens.Cbbd_Libelle_1, MontantEtat(c.Cb_Mt_Org), MontantEtat(c.Cb_Mt_Rachat));
    ligne("2ème bien", c.DeuxBiens.Cbbd_Libelle_2, MontantEtat(c.DeuxBiens.Cbbd_Mt_Org_2), MontantEtat(c.DeuxBiens.Cbbd_Mt_Rachat_2));
    const Currency rachat = Arrondi(c.Cb_Mt_Rachat + c.DeuxBiens.Cbbd_Mt_Rachat_2);
    ligne("Total ", "", MontantEtat(Arrondi(c.Cb_Mt_Org + c.DeuxBiens.Cbbd_Mt_Org_2)), MontantEtat(rachat));
    ligne("Monnaie ", std::string(1, c.Cb_Monnaie));
    ligne("Total redevances", MontantEtat(c.Cb_Redevance), "Dépôt initial", MontantEtat(c.Cb_Depot_Init));
    const Currency d = Arrondi(rachat - c.Cb_Depot_Init);
    ligne("Reste à payer", MontantEtat(d >= Currency() ? d : Currency()), "Restitution dépot",
          MontantEtat(d >= Currency() ? Currency() : Currency() - d));
    ligne(" Loyers", "", "Première échéance", "Deuxième échéance");
    const TPeriode p2 = c.CalculerPeriodeDeuxiemeEcheance();
    ligne("Date d'échéance", "", DateEtat(c.Cb_Date_Ech_1), DateEtat(c.Cb_Date_Ech_2));
    ligne("Début de période", "", DateEtat(c.Cb_Date_Per_Ech_Deb), DateEtat(p2.Deb));
    ligne("Fin de période", "", DateEtat(c.Cb_Date_Per_Ech_Fin), DateEtat(p2.Fin));
    const Currency loyer2 = c.Echeancier().CalculerMontantEcheance();
    ligne("Loyer", "", MontantEtat(c.Cb_Loyer), MontantEtat(loyer2));
    ligne("Assurance décès", c.CompteAssur(), MontantEtat(c.Cb_Mt_Assur_1), MontantEtat(c.Cb_Mt_Assur_2));
    const TLigneAutreElement& el = c.ListeAutreElement.Total();
    ligne("Total des autres éléments", "", MontantEtat(el.Cbae_Mt_1), MontantEtat(el.Cbae_Mt_2));
    ligne("Total échéances", "", MontantEtat(Arrondi(c.Cb_Loyer + c.Cb_Mt_Assur_1 + el.Cbae_Mt_1)),
          MontantEtat(Arrondi(loyer2 + c.Cb_Mt_Assur_2 + el.Cbae_Mt_2)));
    ligne(" Immobilisation(s)", "Premier bien " + c.NumImmoPremierBien(), "Deuxième bien " + c.NumImmoDeuxiemeBien());
    if (c.Cb_Voit_Tour) {
      const TInfoVehiculeTourisme& v = c.FInfoVehiculeTourisme;
      ligne(" Voiture de tourisme");
      ligne("Numéro d'immatriculation ", v.Cbvt_Immat, "Date d'immatriculation ", DateEtat(v.Cbvt_Date_Immat));
      ligne("Marque ", v.Cbvt_Marque, "Genre", v.Cbvt_Genre);
      ligne("Carrosserie ", v.Cbvt_Carrosserie, "Puissance ", v.Cbvt_Puissance);
      ligne("Date de mise en circulation ", DateEtat(v.Cbvt_Date_Circul));
    }
    ligne(" Autres éléments");
    e.Lignes.push_back({"Libellé", "Compte / Taux TVA", "Mt. 1er échéance", "Mt. 2ième échéance"});
    Currency t1, t2;
    for (int32_t k = 0; k < c.ListeAutreElement.Count(); ++k) {
      const TLigneAutreElement a = c.ListeAutreElement.Lire(k);
      ligne(a.Cbae_Libelle, a.Cpt_Code + " / " + MontantEtat(a.Cbae_Tx_TVA), MontantEtat(a.Cbae_Mt_1), MontantEtat(a.Cbae_Mt_2));
      t1 = Arrondi(t1 + a.Cbae_Mt_1);
      t2 = Arrondi(t2 + a.Cbae_Mt_2);
    }
    ligne("Total", "", MontantEtat(t1), MontantEtat(t2));
  }
  return e;
}

}  // namespace kel
