// The automatic analytic distribution by keys (see the header).
#include "accounting/analytic/VentilationAnaAuto.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <optional>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/AnalytiqueLignes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Splits entry lines over analytic sections in two phases. Each account criterion is first read
// through a join giving one row per key line, and a calculator groups those rows by entry line
// into insertions held in memory. The write block then opens, and for each criterion the old split
// is deleted and the new rows inserted. The grouping relies on the query's sort by LE_CODE, and
// the sharing on key lines coming in LR_ORDRE order. What is booked for a line adds up to its
// amount, since any remainder is booked too.
constexpr const char* AliasVentilation = "DB_D_COMPTA";
// Keeps each SQL condition short: 120 listed accounts give three criteria, of 50, 50 and 20
// accounts.
constexpr size_t ComptesParCritere = 50;

const KELValSQL& Jet() { return KELValSQLJet::Instance(); }

struct TSections {
  std::string N1, N2, N3;
};

struct TPartChoisie {
  TSections Sections;
  Currency Pourcentage;
};

// One analytic row to write, its amounts converted already.
struct TInsertion {
  int32_t LeCode = 0;
  bool Credit = false;
  TSections Sections;
  Currency Montant, Pivot;
};

// The order by LR_ORDRE matters to the caller, as the last part receives the remainder. A key that
// has no line, or does not exist, gives an empty list.
std::vector<TPartChoisie> LignesCle(const std::string& Cle) {
  std::vector<TPartChoisie> parts;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasVentilation, "SELECT LR_REPARTITION, LR_N1, LR_N2, LR_N3 FROM CLE_REPARTITION INNER JOIN LIGNE_REPARTITION ON "
                    "CLE_REPARTITION.CR_CODE = LIGNE_REPARTITION.CR_CODE WHERE (CLE_REPARTITION.CR_CODE = " +
                        Jet().Texte(Cle) + ") ORDER BY LR_ORDRE");
  for (q->First(); !q->Eof(); q->Next())
    parts.push_back({{q->FieldByName("LR_N1").AsString(), q->FieldByName("LR_N2").AsString(),
                      q->FieldByName("LR_N3").AsString()},
                     q->FieldByName("LR_REPARTITION").AsCurrency()});
  return parts;
}

// Each share is rounded on its own, so the shares of a key need not add up to the amount; the
// callers keep a running remainder for that. 250.00 at 12.5 % gives 31.25.
Currency Part(Currency Montant, Currency Pourcentage) {
  return KELFormater::ArrondiMonnetaire(Montant.EnDouble() * Pourcentage.EnDouble() / 100);
}

// The entry line being split.
struct TLigneVentilee {
int32_t LeCode = 0;
  bool Credit = false;
  // Reste is what has not been booked yet, starting at Montant; Cumul adds up the percentages of
  // the automatic key's lines read so far.
  Currency Montant, Reste, Cumul;
  char Monnaie = '\0';
  double Taux = 1;
  TDateTime Date = 0;
  // Set once the chosen key has been applied, so that the further rows the join returns for the
  // same entry line do not apply it again.
  bool Repartie = false;
  // Optional because empty section codes are a legitimate value: "nothing booked yet" has to be
  // told apart from "booked without sections".
  std::optional<TSections> DernieresSections, PremiereCle;
};

// The rows of one criterion's lines, in the order they are written.
class TCalculCritere {
public:
  TCalculCritere(const std::vector<TPartChoisie>& Choisie, std::vector<TInsertion>& Sortie)
      : FChoisie(Choisie), FSortie(Sortie) {}

  // Walks the joined rows and closes the current entry line whenever LE_CODE changes. All rows of
  // one line must therefore be consecutive: a line coming back later would be split a second time.
  void Lire(TKELQuery& q, TAttente* Attente) {
    const char dossier = MonnaieDossier();
    for (q.First(); !q.Eof(); q.Next()) {
      if (Attente != nullptr) {
        Attente->SetTexte(Format("Ventilation du compte \"%s\"", q.FieldByName("CPT_CODE").AsString()));
        Attente->SetPosition(Attente->Position() + 1);
      }
      const int32_t leCode = q.FieldByName("LE_CODE").AsInteger();
      if (!FLigne || FLigne->LeCode != leCode) {
        Terminer();
        FLigne = std::make_unique<TLigneVentilee>();
        FLigne->LeCode = leCode;
        const Currency debit = q.FieldByName("LE_DEB_ORG").AsCurrency();
        // A zero debit makes the line a credit, including when both amounts are zero.
        FLigne->Credit = debit == Currency();
        FLigne->Montant = FLigne->Credit ? q.FieldByName("LE_CRE_ORG").AsCurrency() : debit;
        FLigne->Reste = FLigne->Montant;
        const std::string mon = q.FieldByName("ECR_MON").AsString();
        FLigne->Monnaie = mon.empty() ? dossier : mon[0];
        FLigne->Taux = q.FieldByName("LE_TAUX").AsFloat();
        TryEncodeDate(q.FieldByName("ECR_ANNEE").AsInteger(), q.FieldByName("ECR_MOIS").AsInteger(),
                      q.FieldByName("LE_JOUR").AsInteger(), FLigne->Date);
      }
      TLigneVentilee& l = *FLigne;
      if (q.FieldByName("CR_AUTO").AsBoolean()) {
        // Nothing is booked here, so the whole amount is still in Reste when the line is closed,
        // and Terminer writes it on one row without sections.
        if (q.FieldByName("LR_REPARTITION").IsNull()) continue;  // the account's key has no line
        const TSections sections{q.FieldByName("LR_N1").AsString(), q.FieldByName("LR_N2").AsString(),
                                 q.FieldByName("LR_N3").AsString()};
        if (!l.PremiereCle) l.PremiereCle = sections;
        const Currency p = q.FieldByName("LR_REPARTITION").AsCurrency();
        l.Cumul += p;
        // On reaching exactly 100 %, the share is the remainder instead of a rounded product,
        // which absorbs the rounding. For 10.00 at 33.33, 33.33 and 33.34 %, the parts are 3.33,
        // 3.33, then 10.00 - 6.66 = 3.34. A key stopping at 90 % never gets here, and Terminer
        // books the missing part.
        const Currency part = l.Cumul == Currency::DepuisEntier(100) ? l.Reste : Part(l.Montant, p);
        // Cumul has already counted this percentage, so the 100 % test stays right; a zero part
        // writes no row and does not become the last booked section.
        if (part == Currency()) continue;
        l.Reste -= part;
        Inserer(sections, part);
      } else if (!l.Repartie) {
        for (size_t i = 0; i < FChoisie.size(); ++i) {
          // The last line of the chosen key takes the remainder whatever its percentage: with 60 %
          // and 30 %, 200.00 gives 120.00 and 80.00. Unlike the automatic branch, zero parts are
          // written as well.
          const Currency part = i + 1 == FChoisie.size() ? l.Reste : Part(l.Montant, FChoisie[i].Pourcentage);
          l.Reste -= part;
          Inserer(FChoisie[i].Sections, part);
        }
        l.Repartie = true;
      }
    }
    // The last entry line has no following LE_CODE to close it, so its remainder is booked here.
    Terminer();
  }

private:
  void Inserer(const TSections& Sections, Currency Montant) {
    TLigneVentilee& l = *FLigne;
    const char dossier = MonnaieDossier();
    // Each part is converted and rounded separately, so for a foreign currency the pivot amounts
    // of a line may differ by a rounding from the conversion of its whole amount.
    const Currency pivot =
        l.Monnaie == dossier
            ? Montant
            : KELFormater::ArrondiMonnetaire(ConvertirDevise(dossier, l.Monnaie, l.Taux, Montant, l.Date));
    FSortie.push_back({l.LeCode, l.Credit, Sections, Montant, pivot});
    l.DernieresSections = Sections;
  }

  // What the shares left of a line goes on its last booked sections; a line that booked none puts it on its
  // key's first line, and without any key line on one row without sections, as the entry engine's split by
  // key does: never on the sections of the line read before.
  void Terminer() {
    if (!FLigne) return;
    // The remainder becomes an additional row, not an increase of the last one: 200.00 on an
    // automatic key of 60 % and 30 % gives 120.00, 60.00, then 20.00 on the second section again.
    if (FLigne->Reste != Currency()) {
      const TSections sections = FLigne->DernieresSections ? *FLigne->DernieresSections
                                 : FLigne->PremiereCle     ? *FLigne->PremiereCle
                                 : !FChoisie.empty() && FLigne->Repartie ? FChoisie.front().Sections
                                                                         : TSections{};
      Inserer(sections, FLigne->Reste);
    }
    FLigne.reset();
  }

  // Both references are borrowed: the chosen key and the output vector must outlive the
  // calculator, and the output vector must not be moved while it reads.
  const std::vector<TPartChoisie>& FChoisie;
  std::vector<TInsertion>& FSortie;
  std::unique_ptr<TLigneVentilee> FLigne;
};

std::string ConditionBornes(const TTypeVentilation& t) {
  return "(LIGNE_ECRITURE.CPT_CODE >= " + Jet().Texte(t.Debut) + ") AND (LIGNE_ECRITURE.CPT_CODE <= " +
         Jet().Texte(t.Fin) + ")";
}

// The accounts of a list, trimmed, empty elements skipped.
std::vector<std::string> ComptesListe(const std::string& Liste) {
  std::vector<std::string> comptes;
  size_t debut = 0;
  // The bound is inclusive so that the text after the last ";" is handled too; an end without ";"
  // sets fin to the size and the next step leaves the loop. "A; ;B" gives A and B.
  while (debut <= Liste.size()) {
    const size_t fin = std::min(Liste.find(';', debut), Liste.size());
    const std::string c = Trim(std::string_view(Liste).substr(debut, fin - debut));
    if (!c.empty()) comptes.push_back(c);
    debut = fin + 1;
  }
  return comptes;
}

}  // namespace

std::vector<std::string> ControlerSelectionVentilation(const TSelectionVentilation& Selection) {
  std::vector<std::string> messages;
  const auto& t = Selection.Types;
  // The missing key hides the missing type, but the bounds and list checks below still run and can
  // add their own messages.
  if (Trim(Selection.Cle).empty()) {
    messages.emplace_back("Vous devez indiquer une clé de répartition !");
  } else if (!t[0].Coche && !t[1].Coche && !t[2].Coche) {
    messages.emplace_back("Vous devez sélectionner au moins un type de compte !");
  }
  for (const TTypeVentilation& type : t)
    if (type.Coche && !type.Liste && (Trim(type.Debut).empty() || Trim(type.Fin).empty())) {
      messages.emplace_back("Vous devez indiquer un compte début et un compte fin !");
      // One message covers all the types with incomplete bounds.
      break;
    }
  const char* const listes[] = {"Vous devez indiquer au moins un compte dans la liste des comptes généraux !",
                                "Vous devez indiquer au moins un compte dans la liste des comptes clients !",
                                "Vous devez indiquer au moins un compte dans la liste des comptes fournisseurs !"};
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i].Coche && t[i].Liste && ComptesListe(t[i].Comptes).empty()) messages.emplace_back(listes[i]);
  return messages;
}

std::vector<std::string> CriteresVentilation(const TSelectionVentilation& Selection) {
  std::vector<std::string> criteres;
  for (const TTypeVentilation& t : Selection.Types) {
    if (!t.Coche || t.Liste) continue;
    // Testing for an empty vector is enough to recognise the first range, because the listed
    // accounts are added only after this loop.
    if (criteres.empty()) criteres.push_back("(((" + ConditionBornes(t) + "))");
    else criteres.front() += " OR ((" + ConditionBornes(t) + "))";
  }
  for (const TTypeVentilation& t : Selection.Types) {
    if (!t.Coche || !t.Liste) continue;
    const std::vector<std::string> comptes = ComptesListe(t.Comptes);
    for (size_t i = 0; i < comptes.size(); i += ComptesParCritere) {
      std::string critere = "( ";
      for (size_t j = i; j < comptes.size() && j < i + ComptesParCritere; ++j)
        critere += (j > i ? " OR " : "") + std::string("COMPTE.CPT_CODE = ") + Jet().Texte(comptes[j]);
      criteres.push_back(critere);
    }
  }
  return criteres;
}

// A new cause of failure in the computation belongs before the write block is opened, while no
// split has been deleted yet.
void VentilerAnalytique(const TSelectionVentilation& Selection, TAttente* Attente) {
  const std::vector<std::string> criteres = CriteresVentilation(Selection);
  const std::vector<TPartChoisie> choisie = LignesCle(Selection.Cle);
  // Every row of every criterion is computed first; a criterion's lines lose their split just before its rows
  // are written, so that a line reached by two criteria ends with one split.
  std::vector<std::pair<std::string, std::vector<TInsertion>>> travaux;
  for (const std::string& critere : criteres) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasVentilation,
        "SELECT LE_CODE, LE_DEB_ORG, LE_CRE_ORG, LE_JOUR, LE_TAUX, COMPTE.CPT_CODE, CR_AUTO, CLE_REPARTITION.CR_CODE, "
        "LR_REPARTITION, LR_N1, LR_N2, LR_N3, ECR_ANNEE, ECR_MOIS, ECR_MON FROM (((LIGNE_ECRITURE INNER JOIN COMPTE "
        "ON LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE) LEFT JOIN CLE_REPARTITION ON COMPTE.CR_CODE = "
        "CLE_REPARTITION.CR_CODE) LEFT JOIN LIGNE_REPARTITION ON CLE_REPARTITION.CR_CODE = "
        "LIGNE_REPARTITION.CR_CODE) LEFT JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE WHERE " +
            critere + ") AND (COMPTE.CPT_ANA = \"O\") ORDER BY LIGNE_ECRITURE.LE_CODE, LIGNE_REPARTITION.CR_CODE, "
                      "LIGNE_REPARTITION.LR_ORDRE");
    if (Attente != nullptr) {
      Attente->SetPosition(0);
      // The maximum counts joined rows, not entry lines, which matches Lire advancing by one per
      // row; the bar starts again for each criterion.
      Attente->SetValeurMax(q->RecordCount());
    }
    travaux.emplace_back(critere, std::vector<TInsertion>());
    TCalculCritere(choisie, travaux.back().second).Lire(*q, Attente);
  }
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
  for (const auto& [critere, insertions] : travaux) {
    // The deletion repeats the account and CPT_ANA conditions of the reading, so the lines emptied
    // are those recomputed. The two closing parentheses end the criterion and the EXISTS.
    KELBdd::ExecuterSQL(AliasVentilation, "DELETE * FROM ANALYTIQUE WHERE EXISTS (SELECT LIGNE_ECRITURE.LE_CODE FROM "
                                      "LIGNE_ECRITURE INNER JOIN COMPTE ON LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE "
                                      "WHERE (LIGNE_ECRITURE.LE_CODE = ANALYTIQUE.LE_CODE) AND (COMPTE.CPT_ANA = \"O\") "
                                      "AND " +
                                          critere + "))");
    for (const TInsertion& i : insertions)
      AjouterAnalytiqueLignePivot(i.Credit, i.Sections.N1, i.Sections.N2, i.Sections.N3, i.Montant, i.Pivot, i.LeCode,
                                  Currency(), false);
  }
  bloc.Terminer();
}

}  // namespace kel
