// The trial balance by account's CSV exports (see ExportCSVBalanceCompte.h).
#include "accounting/balances/ExportCSVBalanceCompte.h"

#include <array>
#include <vector>

#include "accounting/U_QRExportCSV.h"
#include "accounting/balances/D_EditionBalanceCompte.h"
#include "accounting/balances/MontantsBalanceCompte.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"

namespace kel {

namespace {

// Turns the rows and totals of one balance run into CSV lines, in a short form and a cumulative
// one. Both write the headings, then let ParClasse walk the rows with two callbacks: one writes an
// account and adds to the running sums, the other writes the class total and resets them. For a
// general balance they add three closing blocks from the module's table of totals. ExporterCSV and
// ExporterCSVCumul create the export object, have it filled and write it out.
std::string MtCSV(Currency Valeur) { return TQRExportCSV::Montant(Valeur); }
// Two decimals, the decimal comma.
std::string Mt2(Currency Valeur) {
  // 1234.5 becomes "1234,50". The amount passes through a double on the way.
  std::string t = Format("%.2f", Valeur.EnDouble());
  for (char& c : t)
    if (c == '.') c = ',';
  return t;
}
// An amount as the print's summary shows it: thousands separated, nothing for zero.
std::string Imprime(Currency Valeur) {
  const std::string t = KELFormater::Nombre(Valeur, ktcMonnetaire);
  // Tests the formatted text, not the amount, so whatever the formatter shows as "0,00" comes out
  // empty.
  return t == "0,00" ? std::string() : t;
}
// Puts back the zero that Imprime leaves out, for the cells that must not be empty.
std::string OuZero(const std::string& Texte) { return Texte.empty() ? std::string("0") : Texte; }

Currency Absolu(Currency Valeur) { return Valeur < Currency() ? -Valeur : Valeur; }

void EnTete(TQRExportCSV& Export, const std::vector<std::string>& Colonnes) {
  Export.AjouterLigne({"Export des comptes généraux"});
  Export.AjouterLigne(Colonnes);
}

// Calls Ligne for each kept row and Total before each change of class and after the last row (once with an
// empty class when there is none).
template <class FLigne, class FTotal>
void ParClasse(const TDataModuleBalanceCompte& Module, FLigne Ligne, FTotal Total) {
  // Rows must arrive grouped by first character, or a class gets several totals. Codes 101, 106
  // and 201 give two lines, Total("1"), one line, Total("2").
  std::string classe;
  // Marks that a class is open. The empty string can't do so, as an empty account code also gives
  // an empty class.
  bool enCours = false;
  for (int32_t i = 0; i < Module.NbLignes(); ++i) {
    const TLigneBalCpt& l = Module.Ligne(i);
    const std::string premier = l.CPT_CODE.substr(0, 1);
    if (!enCours || premier != classe) {
      // The total goes out before the new row is handed over; otherwise that row would count in
      // the class being closed.
      if (enCours) Total(classe);
      classe = premier;
      enCours = true;
    }
    Ligne(l);
  }
  Total(classe);
}

}  // namespace

void RemplirCSV(const TDataModuleBalanceCompte& Module, TQRExportCSV& Export) {
  EnTete(Export, {"N°Compte", "Libellé", "Débit", "Crédit", "Solde N-1"});
  Currency debit, credit, n1;
  ParClasse(
      Module,
      [&](const TLigneBalCpt& l) {
        const Currency s = l.SOLDE_PER[0];
        // Puts the balance on one side: 500 gives debit 500 and credit 0, -300 gives debit 0 and
        // credit 300.
        const Currency d = s > Currency() ? s : Currency(), c = s > Currency() ? Currency() : -s;
        Export.AjouterLigne({l.CPT_CODE, l.CPT_LIB, MtCSV(d), MtCSV(c), Mt2(l.SOLDE_PER[1])});
        debit += d;
        credit += c;
        n1 += l.SOLDE_PER[1];
      },
      [&](const std::string& Classe) {
        Export.AjouterLigne({"Total Classe " + Classe, "", MtCSV(debit), MtCSV(credit), MtCSV(n1)});
        // A second line nets the class: debits of 500 and credits of 300 put 200 in the debit
        // column. Equal sums take the other branch and put zero in the credit column.
        if (debit > credit)
          Export.AjouterLigne({"", "", MtCSV(debit - credit)});
        else
          Export.AjouterLigne({"", "", "", MtCSV(credit - debit)});
        // Both callbacks share these sums, so they must be zero before the next class begins.
        debit = credit = n1 = Currency();
      });
  if (Module.FParametresEdition.CategorieBalance != tcbGeneral) return;
  const TTableauCumuls& t = Module.TableauCumuls();
  const char* const blocs[] = {"Total Bilan", "Total Gestion", "Total Cumulé"};
  for (size_t g = 0; g < 3; ++g) {
    // Each block takes ten cells: for g = 1, N is t[12] - t[13] and N-1 is t[14] - t[15].
    const size_t b = 10 * g;
    const Currency soldeN = t[b + 2] - t[b + 3], soldeN1 = t[b + 4] - t[b + 5];
    std::string netDebit = soldeN > Currency() ? Imprime(soldeN) : std::string();
    std::string netCredit = soldeN < Currency() ? Imprime(Absolu(soldeN)) : std::string();
    std::string n1Texte = Imprime(soldeN1);
    // The first two blocks show a zero net as "0" on both sides; the last leaves it empty and
    // fills in N-1 instead. A balance of -50 in the first block gives "0" and "50,00".
    if (g < 2) {
      netDebit = OuZero(netDebit);
      netCredit = OuZero(netCredit);
    } else {
      n1Texte = OuZero(n1Texte);
    }
    Export.AjouterLigne({"", blocs[g], Imprime(t[b + 2]), Imprime(t[b + 3]), n1Texte});
    if (g < 2)
      Export.AjouterLigne({"", "", netDebit, netCredit, "0"});
    else
      Export.AjouterLigne({"", "", netDebit, netCredit});
  }
}

void RemplirCSVCumul(const TDataModuleBalanceCompte& Module, TQRExportCSV& Export) {
  EnTete(Export, {"N°Compte", "Libellé", "Solde AN", "Cumul Débit Hors AN", "Cumul Crédit Hors AN", "Solde N", "Solde N-1",
                  "Solde N-2"});
  std::array<Currency, 6> sommes{};
  ParClasse(
      Module,
      [&](const TLigneBalCpt& l) {
        // Follows the order of the headings. The period amounts include the opening entries, which
        // are taken out of the movements: opening debit 100, period debit 350 and credit 50 give
        // 100, 250, 50 and a balance of 300.
        const std::array<Currency, 6> v{l.DEBIT_AN - l.CREDIT_AN, l.DEB_PER[0] - l.DEBIT_AN, l.CRE_PER[0] - l.CREDIT_AN,
                                        l.DEB_PER[0] - l.CRE_PER[0], l.SOLDE_PER[1], l.SOLDE_PER[2]};
        std::vector<std::string> champs{l.CPT_CODE, l.CPT_LIB};
        for (size_t k = 0; k < v.size(); ++k) {
          champs.push_back(MtCSV(v[k]));
          sommes[k] += v[k];
        }
        Export.AjouterLigne(champs);
      },
      [&](const std::string& Classe) {
        std::vector<std::string> champs{"Total Classe " + Classe, ""};
        // Goes by reference, so each sum is written and reset in the same pass.
        for (Currency& s : sommes) {
          champs.push_back(MtCSV(s));
          s = Currency();
        }
        Export.AjouterLigne(champs);
      });
  if (Module.FParametresEdition.CategorieBalance != tcbGeneral) return;
  const TTableauCumuls& t = Module.TableauCumuls();
  const char* const blocs[] = {"Total Bilan", "Total Gestion", "Total Cumulé"};
  for (int g = 0; g < 3; ++g) {
    // The AN report's summary: the movements without the opening entries, as in the rows above.
    const balances::TMontantsCompte m = balances::MontantsGroupe(t, g);
    Export.AjouterLigne({"", blocs[g], OuZero(Imprime(m.AN)), OuZero(Imprime(m.CumDeb)), OuZero(Imprime(m.CumCre)),
                         OuZero(Imprime(m.N())), OuZero(Imprime(m.NM1)), OuZero(Imprime(m.NM2))});
  }
}

// Returns what the write reports, so the caller must check it to learn whether the file was
// written.
bool ExporterCSV(const TDataModuleBalanceCompte& Module, const std::string& Titre) {
  TQRExportCSV csv(0);
  RemplirCSV(Module, csv);
  return csv.EcrireFichier(Titre);
}

bool ExporterCSVCumul(const TDataModuleBalanceCompte& Module, const std::string& Titre) {
  TQRExportCSV csv(0);
  RemplirCSVCumul(Module, csv);
  return csv.EcrireFichier(Titre);
}

}  // namespace kel
