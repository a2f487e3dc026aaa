// Speed of the paste of entries (TCollerEcriture: the clipboard text read into the holding table, grouped into
// entries and checked, then the checks of "&Valider..." and the posting through the assistants' generator, its
// preview answered Yes) on a piece journal of a fresh firm's dossier on the SQLite engine, beside the same
// headers and lines written straight by prepared libsqlite3 statements in one transaction in the same run. The
// text is what the program's own entry copy writes: ten columns, supplier invoices of three lines (charge, VAT,
// supplier). Prints the time of each step, the entries stored and the ratio of the whole paste to the raw writes.
// Usage: coller_ecriture_bench [lines] (default 10000, rounded up to whole invoices); the workspace goes to
// $TMPDIR (default /tmp) and is removed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/DossierBench.h"
#include "bench/GenerateurBench.h"
#include "data/KELBdd.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "entries/forms/CollerEcriture.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KelMessageDlg.h"

namespace {

using namespace kel;
using namespace kel::bench;

// The operator of the run: no automatic piece numbers, Yes to everything else (the posting from the preview).
class TOperateurBench : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons Boutons, int) override {
    if (Boutons == mbOKSeul) {
      std::fprintf(stderr, "message : %s\n", Message.c_str());
      return mrOk;
    }
    return Message.find("numéro de pièce") != std::string::npos ? mrNo : mrYes;
  }
};

std::string Montant(Currency C) { return C == Currency() ? "0" : FloatToStrFixe(C.EnDouble(), 2); }

// NbEcritures invoices as the entry copy writes them: date, piece, account, label, lettering, reversal mark,
// debit, credit, VAT code, invoice.
std::string TexteColle(int NbEcritures) {
  std::string t;
  for (int i = 0; i < NbEcritures; ++i) {
    const TEntree e = Entree(i);
    const std::string date = Format("%.2d/%.2d/2024", static_cast<int>(e.Jour), static_cast<int>(e.Mois));
    const struct { const char* Compte; Currency Debit, Credit; } lignes[] = {
        {"607000", e.HT, Currency()}, {"445660", e.TVA, Currency()}, {"F001", Currency(), e.TTC}};
    for (const auto& l : lignes)
      t += date + "\t" + e.Piece + "\t" + l.Compte + "\t" + e.Libelle + "\t\tFAUX\t" + Montant(l.Debit) + "\t" +
           Montant(l.Credit) + "\t\t\r\n";
  }
  return t;
}

int32_t Compter(const std::string& Requete) {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", Requete, false);
  q->Open();
  return q->FieldByName("NB").AsInteger();
}

}  // namespace

int main(int argc, char** argv) {
  int nbLignes = 10000, codeArguments = 0;
  if (!LireNombres(argc, argv, {&nbLignes}, "coller_ecriture_bench [lignes] (10000 par défaut)", codeArguments))
    return codeArguments;
  const int nbEcritures = (nbLignes + 2) / 3;
  const fs::path racine = EspaceBench("coller_ecriture_bench");
  double collage = 0, controle = 0, generation = 0;
  size_t avertissements = 0;
  int32_t rangees = 0, ecritures = 0, lignes = 0;
  bool genere = false;
  try {
    InstallerGenerateur(racine);
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_MON) VALUES ('HP', 'Achats "
                        "pièce', 1, 'P', 'E')");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(std::make_shared<TOperateurBench>());
    AfficherEditionEcrituresAssistant = [](TEditionEcrituresAssistant& E) { E.ProposerGeneration(); };
    const std::string texte = TexteColle(nbEcritures);

    TCollerEcriture coller;
    coller.ChargerJournal("HP");
    std::vector<std::string> av;
    auto debut = std::chrono::steady_clock::now();
    coller.Coller(texte, av);
    collage = Secondes(debut);
    avertissements = av.size();
    rangees = static_cast<int32_t>(coller.Table().RecordCount());
    std::vector<int32_t> exclues;
    debut = std::chrono::steady_clock::now();
    const bool controlee = coller.Controler(exclues);
    controle = Secondes(debut);
    debut = std::chrono::steady_clock::now();
    genere = controlee && coller.Generer(exclues);
    generation = Secondes(debut);
    ecritures = Compter("SELECT COUNT(*) AS NB FROM ECRITURE");
    lignes = Compter("SELECT COUNT(*) AS NB FROM LIGNE_ECRITURE");
    AfficherEditionEcrituresAssistant = nullptr;
    KelMessageDlg::DefinirDialogue(nullptr);
    FermerDossierEtCommun({aCompta}, false);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "échec : %s\n", e.what());
    std::error_code ec;
    fs::remove_all(racine, ec);
    return 1;
  }
  fs::copy_file(racine / "prog/Base/D_COMPTA.MDB", racine / "BRUT.DB");
  const double brut = ParSQLite((racine / "BRUT.DB").string(), nbEcritures, TValidationBrute::UneTransaction, "F001");
  std::error_code ec;
  fs::remove_all(racine, ec);

  const double total = collage + controle + generation;
  std::printf("lignes collées : %d (%d factures de trois lignes), rangées retenues : %d, avertissements : %zu\n",
              nbEcritures * 3, nbEcritures, rangees, avertissements);
  std::printf("lecture du texte (Coller) : %.3f s\n", collage);
  std::printf("contrôles de la validation (Controler) : %.3f s\n", controle);
  std::printf("génération par l'aperçu (Generer) : %.3f s, %s ; écritures : %d, lignes : %d\n", generation,
              genere ? "générées" : "NON générées", ecritures, lignes);
  std::printf("collage entier : %.3f s, %.0f lignes/s\n", total, total > 0 ? nbEcritures * 3 / total : 0.0);
  std::printf("mêmes lignes par libsqlite3 (une transaction) : %.3f s\n", brut);
  std::printf("rapport : %.1f\n", brut > 0 ? total / brut : 0.0);
  return genere ? 0 : 1;
}
