int quorvel_tools_placeholder = 0; int main(){return 0;}
